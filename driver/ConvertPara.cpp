/*
 * Holds the process-wide parameter record, the pointer to the current job and the font-map key,
 * and passes the record's progress and message hooks to the attached panel. With no panel
 * attached, both hooks do nothing.
 */
#include "driver/ConvertPara.h"

MyConvertPara g_para;
CConvertDoc *g_pCurConvertDoc = nullptr;
std::string g_strFontMapKey;

CConvertPara::CConvertPara() = default;
CConvertPara::~CConvertPara() = default;

void MyConvertPara::SetProgress(int percent) {
  if (m_pPanel) m_pPanel->SetProgressPos(percent);
}

void MyConvertPara::ShowMessage(const char *text) {
  if (m_pPanel) m_pPanel->SetStatusText(text);
}

// The file start and end hooks do nothing in this record.
void MyConvertPara::OnFileStart(const std::string &, const std::string &) {}
void MyConvertPara::OnFileEnd(const std::string &, int) {}

void MyConvertPara::SetDefaultSettings() {
  m_strDocFormat = "doc";
  m_strAutoOpen = "Yes";
  m_strLanguage = "English";
  m_strLogDir = "C:\\";
  m_strLayout = "FLOWING";
  m_strImageFilter = "No";
  m_strPreserve = "Yes";
  m_strPageSel = "No";
  m_bDocTarget = 0;
  m_bAutoOpen = 1;
  m_nFlags = 0;
}
