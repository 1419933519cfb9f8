// Prints the flowing-text sections of one page of an intermediate file: the
// section and column rectangles and each item with its layout box, its number
// of merged pieces and its first word. For looking into the layout of real
// documents (keep the XML with kavi-pdf2word --keep-intermediate DIR).
//
//   kavi_dump_sections FILE.xml [PAGE]

#include <cstdio>
#include <cstdlib>

#include "rtf/RtfDocument.h"
#include "rtf/RtfPage.h"
#include "rtf/RtfSection.h"

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE.xml [PAGE]\n", argv[0]);
    return 2;
  }
  auto doc = CRtfDocument::CreateFromXml(argv[1]);
  if (!doc) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  doc->SetLayoutMode(kLayoutFlowing);
  doc->ReadPage(argc > 2 ? std::atoi(argv[2]) : 1);
  int s = 0;
  for (CRtfSection *section : doc->CurrentPage()->m_flowingText) {
    std::printf("section %d: %d,%d,%d,%d\n", ++s, section->m_rc.left, section->m_rc.top, section->m_rc.right,
                section->m_rc.bottom);
    int c = 0;
    for (CRtfParagraphs *column : section->m_columns) {
      std::printf("  column %d: %d..%d\n", ++c, column->m_rc.left, column->m_rc.right);
      for (CRtfXmlText *item : column->m_items) {
        const char *text = item->m_words.First() ? item->m_words.First()->m_strText.c_str() : "";
        std::printf("    %d,%d,%d,%d +%d %s\n", item->m_rcLayout.left, item->m_rcLayout.top, item->m_rcLayout.right,
                    item->m_rcLayout.bottom, item->HasMergedItems() ? item->MergedItems().Count() : 0, text);
      }
    }
  }
  return 0;
}
