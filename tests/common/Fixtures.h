#pragma once
// Test fixtures made at test time: temporary folders and PDFs written by Ghostscript.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Process.h"

namespace kavi_test {

// A fresh folder removed at the end of the test.
class TempFolder {
public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kavi-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    m_path = mkdtemp(buffer.data());
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  const std::string &path() const { return m_path; }
  std::string operator/(const std::string &name) const { return m_path + "/" + name; }

private:
  std::string m_path;
};

inline void WriteText(const std::string &path, const std::string &text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadText(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// PostScript for a document of `pages` pages, each with a few lines of text.
inline std::string TextPagesPostScript(int pages) {
  std::string ps = "%!PS\n/Times-Roman findfont 12 scalefont setfont\n";
  for (int p = 1; p <= pages; ++p) {
    ps += "<< /PageSize [595 842] >> setpagedevice\n";
    ps += "72 760 moveto (Page " + std::to_string(p) + " of the sample document) show\n";
    ps += "72 740 moveto (The quick brown fox jumps over the lazy dog.) show\nshowpage\n";
  }
  return ps;
}

// Writes `postscript` as a PDF with Ghostscript; extra arguments go before the input.
inline bool MakePdf(const std::string &pdfPath, const std::string &postscript,
                    const std::vector<std::string> &extra = {}) {
  std::string psPath = pdfPath + ".ps";
  WriteText(psPath, postscript);
  std::vector<std::string> argv = {"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pdfwrite",
                                   "-sOutputFile=" + pdfPath};
  argv.insert(argv.end(), extra.begin(), extra.end());
  argv.push_back(psPath);
  ProcessResult r = RunProcess(argv);
  std::remove(psPath.c_str());
  return r.started && r.exitCode == 0;
}

inline bool MakeEncryptedPdf(const std::string &pdfPath, const std::string &owner, const std::string &user) {
  return MakePdf(pdfPath, TextPagesPostScript(2),
                 {"-sOwnerPassword=" + owner, "-sUserPassword=" + user, "-dEncryptionR=3", "-dKeyLength=128"});
}

// A file that starts like a PDF but has no readable structure.
inline void MakeDamagedPdf(const std::string &pdfPath) {
  WriteText(pdfPath, "%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\ngarbage\n");
}

}  // namespace kavi_test
