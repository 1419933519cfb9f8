#pragma once
// The convert panel: the list of PDF files, the page range, the output format
// and folder, the status line and progress bar, and the Convert/Stop button.
// It fills g_para, runs the conversion on one worker thread and shows the
// produced files at the end.

#include <QRadioButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "driver/ConvertPara.h"
#include "driver/ConvertRun.h"

class CBmpProgCtrl;
class CEditEx;
class CEnableEdit;
class CFontStatic;
class CHoverButton;
class CListCtrlEx;
class QLineEdit;

class CConvertDlg : public QWidget, public CConvertPanelLink {
  Q_OBJECT
public:
  explicit CConvertDlg(QWidget *parent = nullptr);
  ~CConvertDlg() override;

  // Reports of the parameter record; called on the worker thread during a run.
  void SetProgressPos(int percent) override;
  void SetStatusText(const char *text) override;

  // Event handlers, by the controls they serve.
  void OnAddFiles();
  void AddChosenFiles(const QStringList &paths);
  void OnDropFiles(const QStringList &paths);
  void OnFilesAdded();
  void OnListSelectionChanged();
  void OnRemove();
  void OnRemoveAll();
  void OnAllPages();
  void OnPageNumber();
  void OnRtf();
  void OnDoc();
  void OnBrowse();
  void OnSetting();
  void OnConvert();
  void OnEndTimer();

  // True while a run is in progress.
  bool IsBusy() const { return m_bBusy != 0; }
  // True until the worker of the last run has ended.
  bool IsWorkerAlive() const;
  // Stops a run without asking and waits (serving the window events) until its
  // worker has ended; used when the program closes.
  void StopAndWait();

  // "1,234,567 Byte".
  static QString SizeText(long long bytes);

  // Chooses PDF files and folders; replaceable for tests.
  std::function<QStringList(QWidget *parent)> m_fnPickFiles;
  std::function<QString(QWidget *parent, const QString &start)> m_fnPickFolder;

  CFontStatic *m_lblTitle;          // 1003
  CFontStatic *m_lblStatus;         // 1004
  CFontStatic *m_lblPageRange;      // 1005
  CFontStatic *m_lblFormat;         // 1006
  CFontStatic *m_lblOutPath;        // 1050
  CFontStatic *m_lblOutput;         // 1055
  CListCtrlEx *m_listFiles;         // 1008
  CHoverButton *m_btnAddFiles;      // 1009
  CHoverButton *m_btnRemove;        // 1010
  CHoverButton *m_btnRemoveAll;     // 1011
  QRadioButton *m_radAllPages;      // 1012
  QRadioButton *m_radPageNumber;    // 1013
  CEditEx *m_editPageRange;         // 1014
  QRadioButton *m_radRtf;           // 1015
  QRadioButton *m_radDoc;           // 1016
  QLineEdit *m_editOutDir;          // 1017
  CHoverButton *m_btnBrowse;        // 1018
  CHoverButton *m_btnConvert;       // 1019
  CEnableEdit *m_editStatus;        // 1037
  CBmpProgCtrl *m_progress;         // 1027
  CHoverButton *m_btnSetting;       // 1046

  std::string m_strOutDir;
  std::vector<std::string> m_arrPasswords;
  QStringList m_listExtensions;
  int m_bBusy = 0;
  // Results of the current run: the produced names and the output folder.
  RunState m_runState;
  QTimer m_timerEnd;  // timer 2: the end-of-run display

private:
  void CreateControls();
  void PlaceControls();
  // Steps 3.4 and 3.5 of adding a file: page count (asking for a password while
  // needed) and the new row. False when the user cancelled the password prompt.
  bool AddFileRow(const QString &path);
  bool IsInList(const QString &path) const;
  bool IsWorking() const;
  void SelectFormatRadio(const std::string &docFormat);
  void SetConvertButton(bool stop);
  void EnableEditingControls(bool enable);
  void UpdateListButtons();
  bool StartRun();
  void StopRun();
  void OnRunEnded();
  void OnWorkerEnded();
  RunHooks WorkerHooks();
  // Worker side: waits while the stop question is open; false once a stop was confirmed.
  bool PassHold();
  void Hold(bool hold);
  bool OnUiThread() const;

  std::mutex m_holdMutex;
  std::condition_variable m_holdCv;
  bool m_bHold = false;
  std::atomic<bool> m_bStopRequested{false};
  std::atomic<bool> m_bWorkerEnded{true};
};
