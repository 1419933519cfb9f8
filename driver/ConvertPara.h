#pragma once
// The conversion parameter record shared by the user interface and the driver.

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

// Working text slots of the record.
enum ConvertSlot {
  kSlotSource = 0,        // full path of the source PDF
  kSlotTempDir = 2,       // work folder of the run
  kSlotBaseName = 3,      // source file name without folder and extension
  kSlotXmlPath = 4,       // intermediate XML path
  kSlotRtfPath = 5,       // RTF output path
  kSlotOutputDir = 6,     // output folder
  kSlotUserPassword = 8,  // user password for opening the PDF (stays empty)
  kSlotFontMapKey = 14,   // settings key whose "DLL_FONT" names the font map folder
  kSlotImageDevice = 15,  // Ghostscript image device ("jpeg")
  kSlotCount = 16
};

constexpr int kPageListSize = 100;
constexpr int kFlagAllPages = 1;

class CConvertPara {
public:
  CConvertPara();
  virtual ~CConvertPara();

  virtual void SetProgress(int percent) = 0;
  virtual void ShowMessage(const char *text) = 0;
  virtual void OnFileStart(const std::string &source, const std::string &target) = 0;
  virtual void OnFileEnd(const std::string &source, int result) = 0;  // never called by the driver

  int32_t m_nCurPage = 0;
  int32_t m_nPageList[kPageListSize] = {};
  int32_t m_nStartPage = 1;
  int32_t m_nEndPage = -1;
  int32_t m_nFlags = 0;
  int32_t m_bDocOut = 0;
  int32_t m_nLayoutMode = 0;
  std::string m_strSlot[kSlotCount];
  int32_t m_bNoImages = 0;
  std::atomic<int32_t> m_bStop{0};  // written by the UI thread, polled by the worker
  // When set, each job copies its intermediate XML here before its work folder goes.
  std::string m_strKeepIntermediateDir;
};

// What the record's hooks report to: the convert panel, or the command line.
class CConvertPanelLink {
public:
  virtual ~CConvertPanelLink() = default;
  virtual void SetProgressPos(int percent) = 0;
  virtual void SetStatusText(const char *text) = 0;
};

class MyConvertPara : public CConvertPara {
public:
  void SetProgress(int percent) override;
  void ShowMessage(const char *text) override;
  void OnFileStart(const std::string &source, const std::string &target) override;
  void OnFileEnd(const std::string &source, int result) override;

  // The application start assigns these before the settings are loaded.
  void SetDefaultSettings();

  std::string m_strDocFormat;
  std::string m_strAutoOpen;
  std::string m_strLanguage;
  std::string m_strLogDir;
  std::string m_strLayout;
  std::string m_strImageFilter;
  std::string m_strPreserve;
  std::string m_strPageSel;
  int32_t m_bDocTarget = 0;
  int32_t m_bAutoOpen = 0;
  CConvertPanelLink *m_pPanel = nullptr;
  std::atomic<int32_t> m_bRunning{0};
  uint32_t m_dwThreadId = 0;
  std::thread m_hThread;
};

extern MyConvertPara g_para;

class CConvertDoc;
// The job being run; one conversion at a time per process.
extern CConvertDoc *g_pCurConvertDoc;
// Settings key under which the font map reads "DLL_FONT" (copy of slot 14).
extern std::string g_strFontMapKey;
