#pragma once
// Typed doubly linked lists of the document model. A list holds non-owning
// pointers: destroying it frees its nodes only; the owner of the elements
// deletes them (DeleteAll) when the list is the owning one.

#include <cstddef>

#include "rtf/RtfRect.h"

template <class T>
struct TNode {
  TNode *m_pNext = nullptr;
  TNode *m_pPrev = nullptr;
  T *m_pData = nullptr;
};

template <class T>
class TSafeList {
public:
  using Node = TNode<T>;

  TSafeList() = default;
  virtual ~TSafeList() { RemoveAll(); }
  TSafeList(const TSafeList &) = delete;
  TSafeList &operator=(const TSafeList &) = delete;

  Node *Append(T *element) { return InsertAfter(m_pTail, element); }

  // Inserting before the head (or into an empty list with a null node) makes a new head.
  Node *InsertBefore(Node *pos, T *element) {
    if (!pos) return m_pHead ? InsertBefore(m_pHead, element) : InsertAfter(nullptr, element);
    Node *node = new Node;
    node->m_pData = element;
    node->m_pNext = pos;
    node->m_pPrev = pos->m_pPrev;
    if (pos->m_pPrev) pos->m_pPrev->m_pNext = node; else m_pHead = node;
    pos->m_pPrev = node;
    ++m_nCount;
    return node;
  }

  // A null node appends at the tail.
  Node *InsertAfter(Node *pos, T *element) {
    if (!pos) pos = m_pTail;
    Node *node = new Node;
    node->m_pData = element;
    node->m_pPrev = pos;
    node->m_pNext = pos ? pos->m_pNext : nullptr;
    if (pos) {
      if (pos->m_pNext) pos->m_pNext->m_pPrev = node; else m_pTail = node;
      pos->m_pNext = node;
    } else {
      m_pHead = m_pTail = node;
    }
    ++m_nCount;
    return node;
  }

  T *First() const { return m_pHead ? m_pHead->m_pData : nullptr; }
  T *Last() const { return m_pTail ? m_pTail->m_pData : nullptr; }
  Node *Head() const { return m_pHead; }
  Node *Tail() const { return m_pTail; }

  // Returns the element at pos and moves pos on; null once pos is past the end.
  T *Next(Node *&pos) const {
    if (!pos) return nullptr;
    T *element = pos->m_pData;
    pos = pos->m_pNext;
    return element;
  }
  T *Previous(Node *&pos) const {
    if (!pos) return nullptr;
    T *element = pos->m_pData;
    pos = pos->m_pPrev;
    return element;
  }

  int Count() const { return m_nCount; }
  bool IsEmpty() const { return m_nCount == 0; }

  Node *Find(const T *element) const {
    for (Node *n = m_pHead; n; n = n->m_pNext)
      if (n->m_pData == element) return n;
    return nullptr;
  }

  // Unlinks and frees one node; the element stays alive.
  void RemoveNode(Node *node) {
    if (!node) return;
    if (node->m_pPrev) node->m_pPrev->m_pNext = node->m_pNext; else m_pHead = node->m_pNext;
    if (node->m_pNext) node->m_pNext->m_pPrev = node->m_pPrev; else m_pTail = node->m_pPrev;
    delete node;
    --m_nCount;
  }
  bool Remove(const T *element) {
    Node *node = Find(element);
    RemoveNode(node);
    return node != nullptr;
  }

  // Frees every node from head to tail; the elements are not deleted.
  void RemoveAll() {
    Node *n = m_pHead;
    while (n) {
      Node *next = n->m_pNext;
      delete n;
      n = next;
    }
    m_pHead = m_pTail = nullptr;
    m_nCount = 0;
  }

  // For owning lists: deletes the elements, then the nodes.
  void DeleteAll() {
    for (Node *n = m_pHead; n; n = n->m_pNext) {
      delete n->m_pData;
      n->m_pData = nullptr;
    }
    RemoveAll();
  }

  // Range-for over the elements, head to tail.
  class iterator {
  public:
    explicit iterator(Node *n) : m_pNode(n) {}
    T *operator*() const { return m_pNode->m_pData; }
    iterator &operator++() { m_pNode = m_pNode->m_pNext; return *this; }
    bool operator!=(const iterator &o) const { return m_pNode != o.m_pNode; }
  private:
    Node *m_pNode;
  };
  iterator begin() const { return iterator(m_pHead); }
  iterator end() const { return iterator(nullptr); }

private:
  Node *m_pHead = nullptr;
  Node *m_pTail = nullptr;
  int m_nCount = 0;
};

// A list of rectangles that owns copies of what is appended.
class TRectList : public TSafeList<CRect> {
public:
  ~TRectList() override { DeleteAll(); }
  Node *Append(const CRect &rc) { return TSafeList<CRect>::Append(new CRect(rc)); }
};
