/*
 * Runs the conversion panel: a list of PDF files with sizes and page counts, page range, output
 * format and folder, and one button that starts or stops a run. Adding a file asks for passwords
 * until its page count can be read, and m_arrPasswords keeps one password per list row in the same
 * order. StartRun checks the choices and starts a worker thread in g_para.m_hThread. The worker's
 * reports wait at PassHold, then run on the UI thread through blocking queued calls. StopRun holds
 * the worker while its confirm box is open, and after a run a one-second timer shows the finish
 * dialog or a message.
 */
#include "ui/ConvertDlg.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QThread>
#include <functional>

#include "driver/ConvertDoc.h"
#include "driver/Log.h"
#include "ui/BmpProgCtrl.h"
#include "ui/EditEx.h"
#include "ui/EnableEdit.h"
#include "ui/EnterPassWordDlg.h"
#include "ui/FinishDlg.h"
#include "ui/FolderPicker.h"
#include "ui/FontStatic.h"
#include "ui/HoverButton.h"
#include "ui/ListCtrlEx.h"
#include "ui/MessageBox.h"
#include "ui/SettingDlg.h"
#include "ui/Settings.h"
#include "ui/SkinImages.h"
#include "ui/UiText.h"

namespace {

const QString kPageRangeExample = QStringLiteral("e.g.(1,3,5,7-10)");
const char *const kWorkingNow = "Working now,Hold for a moment!";
const int kEndTimerMs = 1000;

// encodeName gives the file system's 8-bit form of the path, which the driver calls take as char
// strings.
std::string LocalPath(const QString &path) { return QFile::encodeName(path).toStdString(); }

QStringList PickPdfFiles(QWidget *parent) {
  return QFileDialog::getOpenFileNames(parent, QStringLiteral("Open"), QString(),
                                       QStringLiteral("PDF Files(*.pdf)"));
}

// '/a/b' becomes '/a/b/'; a folder already ending in '/' is unchanged.
QString WithTrailingSlash(QString folder) {
  if (!folder.endsWith(u'/')) folder += u'/';
  return folder;
}

// Radios get the panel's radio text colour and a 12-pixel Tahoma font, and draw no background of
// their own over the bitmap.
QRadioButton *MakeRadio(const QString &text, QWidget *parent) {
  auto *radio = new QRadioButton(text, parent);
  QPalette palette = radio->palette();
  palette.setColor(QPalette::WindowText, kRadioTextColour);
  radio->setPalette(palette);
  radio->setAutoFillBackground(false);
  QFont font(kFaceTahoma);
  font.setPixelSize(12);
  radio->setFont(font);
  return radio;
}

// The panel draws its background bitmap; the widget itself is transparent.
class CPanelBackground : public QWidget {
public:
  explicit CPanelBackground(QWidget *parent) : QWidget(parent), m_img(SkinImage(IDB_PANEL_BG)) {
    // Clicks pass through this widget to the panel and its controls.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter painter(this);
    // The colour fill covers whatever the bitmap leaves bare, or everything when the image failed
    // to load.
    painter.fillRect(rect(), kPanelBackground);
    if (!m_img.isNull()) painter.drawImage(QPoint(0, 0), m_img);
  }

private:
  QImage m_img;
};

}  // namespace

CConvertDlg::CConvertDlg(QWidget *parent) : QWidget(parent) {
  // The pickers are held as function objects so they can be replaced.
  m_fnPickFiles = PickPdfFiles;
  m_fnPickFolder = PickFolder;
  m_listExtensions << QStringLiteral("pdf");
  const QImage bitmap = SkinImage(IDB_PANEL_BG);
  // A missing background image falls back to 640x480.
  setFixedSize(bitmap.isNull() ? QSize(640, 480) : bitmap.size());
  // Created before the controls, so it stays beneath them.
  auto *background = new CPanelBackground(this);
  background->resize(size());
  CreateControls();
  PlaceControls();

  m_timerEnd.setSingleShot(true);
  m_timerEnd.setInterval(kEndTimerMs);
  connect(&m_timerEnd, &QTimer::timeout, this, &CConvertDlg::OnEndTimer);

  // Initial state, then the stored settings (which may choose RTF).
  m_editPageRange->setText(kPageRangeExample);
  m_btnRemove->setEnabled(false);
  m_btnRemoveAll->setEnabled(false);
  m_btnConvert->setEnabled(false);
  m_radAllPages->setChecked(true);
  m_editPageRange->setEnabled(false);
  m_radDoc->setChecked(true);
  m_editStatus->setText(QStringLiteral("Ready"));
  // When the settings load, the radio follows the stored format; any value but 'doc' selects RTF.
  if (LoadSettingsIntoPara()) SelectFormatRadio(g_para.m_strDocFormat);
}

CConvertDlg::~CConvertDlg() {
  // The worker thread uses this panel, so it is stopped and joined before the members go away.
  StopAndWait();
  // Clears the global panel pointer only if it still names this panel.
  if (g_para.m_pPanel == this) g_para.m_pPanel = nullptr;
}

void CConvertDlg::CreateControls() {
  auto label = [this](const QString &text, int height) {
    auto *l = new CFontStatic(text, this);
    l->SetFont(kFaceTahoma, height, kPanelLabelColour, CFontStatic::kAntialias | CFontStatic::kBold);
    return l;
  };
  m_lblTitle = label(QStringLiteral("Convert PDF To Word/RTF"), 18);
  m_lblStatus = label(QStringLiteral("Status"), 14);
  m_lblPageRange = label(QStringLiteral("Page Range"), 14);
  m_lblFormat = label(QStringLiteral("Output File Format"), 14);
  m_lblOutPath = label(QStringLiteral("Output Path:"), 14);
  m_lblOutput = label(QStringLiteral("Output"), 18);

  m_listFiles = new CListCtrlEx(this);
  auto button = [this](int image, const QString &text) {
    auto *b = new CHoverButton(this);
    b->LoadImage(image);
    b->setText(text);
    return b;
  };
  m_btnAddFiles = button(IDP_ADD_FILES, QStringLiteral("Add File(s)"));
  m_btnRemove = button(IDP_REMOVE, QStringLiteral("Remove"));
  m_btnRemoveAll = button(IDP_REMOVE_ALL, QStringLiteral("Remove All"));
  m_btnBrowse = button(IDP_BROWSE, QStringLiteral("Browse"));
  m_btnSetting = button(IDP_SETTING, QStringLiteral("Setting"));
  m_btnConvert = button(IDP_CONVERT, QStringLiteral("Convert"));
  m_btnConvert->SetTextColours(Qt::white, QColor(244, 246, 248), Qt::white);

  m_radAllPages = MakeRadio(QStringLiteral("All Pages"), this);
  m_radPageNumber = MakeRadio(QStringLiteral("Page Number:"), this);
  m_radRtf = MakeRadio(QStringLiteral("Rich Text Format(*.rtf)"), this);
  m_radDoc = MakeRadio(QStringLiteral("Word Document(*.doc)"), this);
  // Two exclusive pairs: page choice and output format.
  auto *pages = new QButtonGroup(this);
  pages->addButton(m_radAllPages);
  pages->addButton(m_radPageNumber);
  auto *formats = new QButtonGroup(this);
  formats->addButton(m_radRtf);
  formats->addButton(m_radDoc);

  m_editPageRange = new CEditEx(this);
  m_editOutDir = new QLineEdit(this);
  m_editStatus = new CEnableEdit(this);
  m_progress = new CBmpProgCtrl(this);
  m_progress->SetBitmaps(IDB_PROGRESS_EMPTY, IDB_PROGRESS_FILL);

  connect(m_btnAddFiles, &QAbstractButton::clicked, this, &CConvertDlg::OnAddFiles);
  connect(m_btnRemove, &QAbstractButton::clicked, this, &CConvertDlg::OnRemove);
  connect(m_btnRemoveAll, &QAbstractButton::clicked, this, &CConvertDlg::OnRemoveAll);
  connect(m_btnBrowse, &QAbstractButton::clicked, this, &CConvertDlg::OnBrowse);
  connect(m_btnSetting, &QAbstractButton::clicked, this, &CConvertDlg::OnSetting);
  connect(m_btnConvert, &QAbstractButton::clicked, this, &CConvertDlg::OnConvert);
  connect(m_radAllPages, &QAbstractButton::clicked, this, &CConvertDlg::OnAllPages);
  connect(m_radPageNumber, &QAbstractButton::clicked, this, &CConvertDlg::OnPageNumber);
  connect(m_radRtf, &QAbstractButton::clicked, this, &CConvertDlg::OnRtf);
  connect(m_radDoc, &QAbstractButton::clicked, this, &CConvertDlg::OnDoc);
  connect(m_listFiles, &CListCtrlEx::FilesDropped, this, &CConvertDlg::OnDropFiles);
  connect(m_listFiles, &QTableWidget::itemSelectionChanged, this, &CConvertDlg::OnListSelectionChanged);
}

// Positions follow the cards of the panel's background bitmap.
void CConvertDlg::PlaceControls() {
  m_lblTitle->setGeometry(10, 4, 400, 26);
  m_listFiles->setGeometry(16, 42, 608, 160);
  m_btnSetting->move(16, 210);
  m_btnAddFiles->move(308, 210);
  m_btnRemove->move(412, 210);
  m_btnRemoveAll->move(516, 210);

  m_lblPageRange->setGeometry(18, 260, 200, 22);
  // Radios take the size of their text, so only the visible label answers clicks.
  m_radAllPages->move(24, 284);
  m_radPageNumber->move(24, 308);
  m_editPageRange->setGeometry(136, 307, 166, 24);

  m_lblFormat->setGeometry(336, 260, 200, 22);
  m_radRtf->move(342, 284);
  m_radDoc->move(342, 308);
  for (QRadioButton *radio : {m_radAllPages, m_radPageNumber, m_radRtf, m_radDoc}) radio->adjustSize();

  m_lblOutput->setGeometry(10, 342, 200, 26);
  m_lblOutPath->setGeometry(18, 381, 100, 24);
  m_editOutDir->setGeometry(120, 380, 400, 26);
  m_btnBrowse->move(530, 379);

  m_lblStatus->setGeometry(18, 433, 56, 24);
  m_editStatus->setGeometry(76, 432, 388, 22);
  m_progress->setGeometry(76, 459, 388, 10);
  m_btnConvert->move(478, 432);
}

bool CConvertDlg::OnUiThread() const { return QThread::currentThread() == thread(); }

bool CConvertDlg::IsWorkerAlive() const { return !m_bWorkerEnded.load(); }

bool CConvertDlg::IsWorking() const { return m_bBusy != 0 || IsWorkerAlive(); }

// Puts a comma before each group of three digits from the right, stopping at a minus sign. 1234567
// gives '1,234,567 Byte' and -123 gives '-123 Byte'.
QString CConvertDlg::SizeText(long long bytes) {
  QString digits = QString::number(bytes);
  for (int i = digits.size() - 3; i > 0 && digits[i - 1].isDigit(); i -= 3) digits.insert(i, u',');
  return digits + QStringLiteral(" Byte");
}

// ---- Adding and removing files ------------------------------------------

bool CConvertDlg::IsInList(const QString &path) const {
  // File names differ by letter case on this platform, so only the same path is the same file.
  for (int row = 0; row < m_listFiles->rowCount(); ++row) {
    if (m_listFiles->PathAt(row) == path) return true;
  }
  return false;
}

bool CConvertDlg::AddFileRow(const QString &path) {
  const std::string localPath = LocalPath(path);
  std::string password;
  // -1 means the file cannot be read without a password. The prompt repeats until a password works
  // or is cancelled, and cancelling adds no row.
  int pages = PdfPageCount(localPath.c_str(), nullptr);
  while (pages == -1) {
    CEnterPassWordDlg prompt(window());
    prompt.SetFileName(QFileInfo(path).fileName());
    if (prompt.exec() != QDialog::Accepted) return false;
    password = prompt.Password().toStdString();
    pages = PdfPageCount(localPath.c_str(), password.c_str());
  }
  m_listFiles->AddRow(path, SizeText(QFileInfo(path).size()), pages);
  // Pushed right after its row, so index i of m_arrPasswords belongs to row i. Files that need no
  // password get an empty one.
  m_arrPasswords.push_back(password);
  return true;
}

void CConvertDlg::OnAddFiles() {
  if (IsWorking()) {
    SystemMessageBox(QString::fromLatin1(kWorkingNow));
    return;
  }
  AddChosenFiles(m_fnPickFiles(this));
}

void CConvertDlg::AddChosenFiles(const QStringList &paths) {
  if (paths.isEmpty()) return;
  // The output folder follows the first chosen file, even if that file is then refused.
  m_editOutDir->setText(WithTrailingSlash(QFileInfo(paths.front()).absolutePath()));
  for (const QString &path : paths) {
    const QFileInfo info(path);
    if (!info.exists()) {
      SkinMessageBox("                  File not existed!", 0);
      // A missing or unsupported file ends the batch, and the remaining files are not tried.
      break;
    }
    if (!m_listExtensions.contains(info.suffix().toLower())) {
      SkinMessageBox("        File format not supported!", 0);
      break;
    }
    if (IsInList(path)) {
      SkinMessageBox("             Convert PDF file existing.", 0);
      // A duplicate is only skipped; later files still come in.
      continue;
    }
    // A cancelled password prompt ends the batch.
    if (!AddFileRow(path)) break;
  }
  UpdateListButtons();
}

void CConvertDlg::OnDropFiles(const QStringList &paths) {
  if (IsWorking()) {
    SystemMessageBox(QString::fromLatin1(kWorkingNow));
    return;
  }
  bool added = false;
  for (const QString &path : paths) {
    const QFileInfo info(path);
    // A folder or a name with no dot ends the drop, while a wrong extension only skips that file;
    // duplicates are skipped silently.
    if (info.isDir() || !info.fileName().contains(u'.')) break;
    if (!m_listExtensions.contains(info.suffix().toLower())) {
      SystemMessageBox(QStringLiteral("File format not support!"));
      continue;
    }
    if (IsInList(path)) continue;
    if (!AddFileRow(path)) break;
    added = true;
  }
  // Queued so the buttons and output folder update after the drop handling has returned.
  if (added) QMetaObject::invokeMethod(this, &CConvertDlg::OnFilesAdded, Qt::QueuedConnection);
}

void CConvertDlg::OnFilesAdded() {
  if (m_listFiles->rowCount() == 0) return;
  // The output folder follows the first row of the list, not the dropped files.
  m_editOutDir->setText(WithTrailingSlash(QFileInfo(m_listFiles->PathAt(0)).absolutePath()));
  m_editStatus->setText(QStringLiteral("Ready"));
  m_btnRemoveAll->setEnabled(true);
  m_btnConvert->setEnabled(true);
}

void CConvertDlg::UpdateListButtons() {
  const bool hasRows = m_listFiles->rowCount() > 0;
  // Remove needs a selected row as well as rows in the list.
  m_btnRemove->setEnabled(hasRows && !m_listFiles->SelectedRows().isEmpty());
  m_btnRemoveAll->setEnabled(hasRows);
  m_btnConvert->setEnabled(hasRows);
}

void CConvertDlg::OnListSelectionChanged() {
  // During a run, Remove stays disabled whatever is selected.
  if (m_bBusy) return;
  m_btnRemove->setEnabled(!m_listFiles->SelectedRows().isEmpty());
}

void CConvertDlg::OnRemove() {
  if (IsWorking()) {
    SystemMessageBox(QString::fromLatin1(kWorkingNow));
    return;
  }
  const QList<int> rows = m_listFiles->SelectedRows();
  // Rows go from the last selected to the first, so each index still names its row: with rows 1
  // and 3 selected, 3 is removed before 1. The matching password goes with each row.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    m_listFiles->removeRow(*it);
    if (*it < static_cast<int>(m_arrPasswords.size())) m_arrPasswords.erase(m_arrPasswords.begin() + *it);
  }
  m_btnRemove->setEnabled(false);
  if (m_listFiles->rowCount() == 0) {
    m_btnRemoveAll->setEnabled(false);
    m_btnConvert->setEnabled(false);
  }
}

void CConvertDlg::OnRemoveAll() {
  if (IsWorking()) {
    SystemMessageBox(QString::fromLatin1(kWorkingNow));
    return;
  }
  m_listFiles->setRowCount(0);
  m_arrPasswords.clear();
  m_btnRemove->setEnabled(false);
  m_btnRemoveAll->setEnabled(false);
  m_btnConvert->setEnabled(false);
}

// ---- Choices ------------------------------------------------------------

void CConvertDlg::OnAllPages() {
  m_editPageRange->setEnabled(false);
  // Putting back the example keeps the edit non-empty, so StartRun's empty check only matters in
  // page-number mode.
  m_editPageRange->setText(kPageRangeExample);
}

void CConvertDlg::OnPageNumber() { m_editPageRange->setEnabled(true); }

void CConvertDlg::OnRtf() {
  // Both format flags and the stored setting change at the click, before any run.
  g_para.m_bDocOut = g_para.m_bDocTarget = 0;
  g_para.m_strDocFormat = "rtf";
  StoreDocFormat("rtf");
}

void CConvertDlg::OnDoc() {
  g_para.m_bDocOut = g_para.m_bDocTarget = 1;
  g_para.m_strDocFormat = "doc";
  StoreDocFormat("doc");
}

void CConvertDlg::SelectFormatRadio(const std::string &docFormat) {
  // Only exactly 'doc' picks the .doc radio.
  if (docFormat == "doc") {
    m_radDoc->setChecked(true);
  } else {
    m_radRtf->setChecked(true);
  }
}

void CConvertDlg::OnBrowse() {
  if (IsWorking()) {
    SystemMessageBox(QString::fromLatin1(kWorkingNow));
    return;
  }
  const QString folder = m_fnPickFolder(this, m_editOutDir->text());
  // The picker starts at the current output folder. An empty answer or a path that is not a folder
  // leaves the edit unchanged.
  if (!folder.isEmpty() && QFileInfo(folder).isDir()) m_editOutDir->setText(WithTrailingSlash(folder));
}

void CConvertDlg::OnSetting() {
  // Only m_bBusy is checked here, so settings can open while a stopped worker is still finishing.
  if (m_bBusy) {
    SystemMessageBox(QStringLiteral("Working now, hold for a moment!"));
    return;
  }
  CSettingDlg dialog(window());
  if (dialog.exec() != QDialog::Accepted) return;
  // After OK, the radio follows the record's format and auto-open follows its stored 'Yes'/'No'
  // text.
  SelectFormatRadio(g_para.m_strDocFormat);
  g_para.m_bAutoOpen = g_para.m_strAutoOpen == "Yes" ? 1 : 0;
}

// ---- Running ------------------------------------------------------------

void CConvertDlg::SetConvertButton(bool stop) {
  m_btnConvert->LoadImage(stop ? IDP_STOP : IDP_CONVERT);
  m_btnConvert->setText(stop ? QStringLiteral("Stop") : QStringLiteral("Convert"));
}

// Convert is never disabled here, so during a run it stays usable as Stop. On enable, the list
// buttons follow the rows again.
void CConvertDlg::EnableEditingControls(bool enable) {
  for (QWidget *control : std::initializer_list<QWidget *>{
           m_btnAddFiles, m_btnSetting, m_btnBrowse, m_editOutDir, m_radAllPages, m_radPageNumber, m_radRtf,
           m_radDoc}) {
    control->setEnabled(enable);
  }
  // The page edit comes back only in page-number mode.
  m_editPageRange->setEnabled(enable && m_radPageNumber->isChecked());
  if (enable) {
    UpdateListButtons();
  } else {
    m_btnRemove->setEnabled(false);
    m_btnRemoveAll->setEnabled(false);
  }
}

void CConvertDlg::OnConvert() {
  if (m_bBusy) {
    StopRun();
  } else {
    StartRun();
  }
}

bool CConvertDlg::StartRun() {
  // Checks run in this order: page range text, list not empty, output folder exists, no worker
  // still alive. The output folder and panel pointer are recorded before the list check.
  if (m_editPageRange->text().isEmpty()) {
    SkinMessageBox("        Please input a page number!", 0);
    return false;
  }
  m_strOutDir = m_editOutDir->text().toStdString();
  g_para.m_pPanel = this;
  if (m_listFiles->rowCount() == 0) {
    SkinMessageBox("No PDF File", 0);
    return false;
  }
  if (!QFileInfo(m_editOutDir->text()).isDir()) {
    SkinMessageBox("The output path is not existed, please input a valid path!", 0);
    return false;
  }
  // The worker of a stopped run finishes its page first; one run at a time.
  if (IsWorkerAlive()) {
    SystemMessageBox(QString::fromLatin1(kWorkingNow));
    return false;
  }
  // The last worker has ended but may not have been joined yet.
  if (g_para.m_hThread.joinable()) g_para.m_hThread.join();
  // A finish list still waiting for its timer belongs to the previous run.
  if (m_timerEnd.isActive()) OnEndTimer();

  RunHooks uiHooks;
  // Messages raised while the selection is filled are shown directly, since this code runs on the
  // UI thread.
  uiHooks.message = [](const std::string &text) { SkinMessageBox(text.c_str(), 0); };
  m_runState.m_listDone.clear();
  const bool allPages = m_radAllPages->isChecked();
  // FillRunSelection reads the page range and format into m_runState. On false nothing has started
  // and the flags below stay unset.
  if (!FillRunSelection(allPages, m_editPageRange->text().toStdString(), m_radDoc->isChecked(),
                        LocalPath(m_editOutDir->text()), m_runState, uiHooks)) {
    return false;
  }
  m_runState.m_strDoneDir = LocalPath(m_editOutDir->text());
  g_para.m_strSlot[kSlotImageDevice] = "jpeg";
  g_para.m_bRunning = 1;
  // m_bBusy marks the run as shown, so Convert now stops it.
  m_bBusy = 1;

  EnableEditingControls(false);
  SetConvertButton(true);

  std::vector<RunEntry> entries;
  for (int row = 0; row < m_listFiles->rowCount(); ++row) {
    // A row past the end of m_arrPasswords gets an empty password.
    const std::string password = row < static_cast<int>(m_arrPasswords.size()) ? m_arrPasswords[row] : "";
    entries.push_back({LocalPath(m_listFiles->PathAt(row)), password});
  }
  g_log.Log(LOG_INFO, "Start convert thread...");
  // Flags are reset before the thread starts, so a stop from an earlier run does not end this one.
  m_bStopRequested = false;
  m_bWorkerEnded = false;
  g_para.m_bStop = 0;
  const RunHooks hooks = WorkerHooks();
  // The file list and hooks are copied into the thread, while m_runState is shared through this.
  // m_bWorkerEnded is set before OnWorkerEnded is queued, so that slot can join.
  g_para.m_hThread = std::thread([this, entries, hooks] {
    ConvertThreadProc(entries, m_runState, hooks);
    m_bWorkerEnded = true;
    QMetaObject::invokeMethod(this, &CConvertDlg::OnWorkerEnded, Qt::QueuedConnection);
  });
  // The thread id is hashed down to 32 bits.
  g_para.m_dwThreadId = static_cast<uint32_t>(std::hash<std::thread::id>{}(g_para.m_hThread.get_id()));
  return true;
}

void CConvertDlg::Hold(bool hold) {
  {
    std::lock_guard<std::mutex> lock(m_holdMutex);
    m_bHold = hold;
  }
  // Only a release wakes waiting workers; setting the hold needs no notify, because waiters check
  // the flag under the mutex.
  if (!hold) m_holdCv.notify_all();
}

// Called on the worker before each report to the UI. It blocks while the UI holds, then returns
// false if a stop was confirmed, so the report is dropped.
bool CConvertDlg::PassHold() {
  std::unique_lock<std::mutex> lock(m_holdMutex);
  m_holdCv.wait(lock, [this] { return !m_bHold; });
  if (m_bStopRequested) {
    // The run resets the stop flag when it begins; a stop confirmed before that
    // must still end it.
    g_para.m_bStop = 1;
    return false;
  }
  return true;
}

// Each hook first passes PassHold, then runs on the UI thread through a blocking queued call. The
// worker therefore waits for the answer, and the captured text outlives the call.
RunHooks CConvertDlg::WorkerHooks() {
  RunHooks hooks;
  hooks.confirmReplace = [this](const std::string &text) {
    if (!PassHold()) return false;
    int answer = IDNO_RESULT;
    QMetaObject::invokeMethod(
        this, [&text] { return SkinMessageBox(text.c_str(), 1); }, Qt::BlockingQueuedConnection, &answer);
    return answer == IDOK_YES;
  };
  hooks.message = [this](const std::string &text) {
    if (!PassHold()) return;
    QMetaObject::invokeMethod(
        this, [&text] { SkinMessageBox(text.c_str(), 0); }, Qt::BlockingQueuedConnection);
  };
  hooks.runEnded = [this] {
    if (!PassHold()) return;
    QMetaObject::invokeMethod(this, &CConvertDlg::OnRunEnded, Qt::BlockingQueuedConnection);
  };
  return hooks;
}

void CConvertDlg::SetStatusText(const char *text) {
  const QString status = QString::fromUtf8(text);
  // On the UI thread the text is set at once. Calls from the worker go through the hold and a
  // blocking call, and a status arriving after a confirmed stop is dropped so the stopped text
  // stays.
  if (OnUiThread()) {
    m_editStatus->setText(status);
    return;
  }
  if (!PassHold()) return;
  QMetaObject::invokeMethod(
      this, [this, status] {
        if (!m_bStopRequested) m_editStatus->setText(status);
      },
      Qt::BlockingQueuedConnection);
}

void CConvertDlg::SetProgressPos(int percent) {
  auto show = [this, percent] {
    if (m_bStopRequested) return;
    // Range 100 maps the percent onto the bar's width; repaint draws now rather than waiting for
    // the event loop.
    m_progress->SetRange(100);
    m_progress->SetPos(percent);
    m_progress->ShowFill(true);
    m_progress->repaint();
  };
  if (OnUiThread()) {
    show();
    return;
  }
  if (!PassHold()) return;
  QMetaObject::invokeMethod(this, show, Qt::BlockingQueuedConnection);
}

// Reached from the worker's runEnded hook. The list is empty afterwards, so Convert is disabled
// again after EnableEditingControls turned it on; the timer later reports the finished files.
void CConvertDlg::OnRunEnded() {
  m_listFiles->setRowCount(0);
  // Rows and passwords go together, so files added before the end display keep theirs.
  m_arrPasswords.clear();
  m_bBusy = 0;
  EnableEditingControls(true);
  SetConvertButton(false);
  m_btnConvert->setEnabled(false);
  m_timerEnd.start();
}

void CConvertDlg::OnWorkerEnded() {
  // Joins only once the worker has flagged its end, so the UI thread never waits on a running
  // conversion.
  if (g_para.m_hThread.joinable() && m_bWorkerEnded) g_para.m_hThread.join();
  g_para.m_dwThreadId = 0;
}

void CConvertDlg::StopRun() {
  // Holding first keeps the worker from opening another box or updating the status while the
  // confirm box is open.
  Hold(true);
  SetConvertButton(false);
  const int answer = SkinMessageBox("Are you sure you want to stop the conversion? ", 1);
  // Any answer but Yes, including close, resumes the run with the Stop button back.
  if (answer != IDOK_YES) {
    SetConvertButton(true);
    Hold(false);
    return;
  }
  // m_bStopRequested makes every later PassHold fail, so the released worker reports nothing more.
  // The thread is not joined here, and StartRun refuses a new run while it lives.
  m_bStopRequested = true;
  g_para.m_bStop = 1;
  m_listFiles->setRowCount(0);
  m_progress->ShowFill(false);
  m_bBusy = 0;
  g_para.m_bRunning = 0;
  EnableEditingControls(true);
  SetConvertButton(false);
  m_btnConvert->setEnabled(false);
  m_editStatus->setText(QStringLiteral("Stoped"));
  m_arrPasswords.clear();
  Hold(false);
}

// Used when the panel is destroyed: the worker is told to stop and released from any hold.
void CConvertDlg::StopAndWait() {
  if (!g_para.m_hThread.joinable()) return;
  m_bStopRequested = true;
  g_para.m_bStop = 1;
  Hold(false);
  // The worker may be waiting for this thread to serve one of its reports.
  while (!m_bWorkerEnded) {
    // Serving events lets a blocking queued call from the worker finish; a plain join could wait
    // forever.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(5);
  }
  g_para.m_hThread.join();
  g_para.m_bRunning = 0;
  m_bBusy = 0;
}

// StartRun also calls this directly, which is why the timer is stopped first.
void CConvertDlg::OnEndTimer() {
  m_timerEnd.stop();
  // Either way the done list is emptied, so each run's files are reported once.
  if (!m_runState.m_listDone.empty()) {
    if (g_para.m_bAutoOpen) {
      CFinishDlg finish(window());
      finish.m_strDoneDir = m_runState.m_strDoneDir;
      finish.m_listDone = m_runState.m_listDone;
      m_runState.m_listDone.clear();
      finish.exec();
    } else {
      SkinMessageBox("        File(s) converted successfully.", 0);
      m_runState.m_listDone.clear();
    }
  }
  // The fill is hidden whether or not files were reported.
  m_progress->ShowFill(false);
}
