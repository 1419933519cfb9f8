// The head, the root line and the end of the intermediate file, and a file
// that cannot be created.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <Error.h>

#include "ReadingStageHelper.h"
#include "pdf2xml/HtmlOutputDev.h"

using namespace kavi_test;

namespace {

std::string g_lastError;

void RecordError(ErrorCategory, Goffset, const char *msg) { g_lastError = msg; }

// The inner scope ends the device before the file is read, so the closing tag has been written by
// then.
TEST(XmlFile, RootLineCarriesTheInformationItemsUnescaped) {
  SetUpGlobalParams();
  std::string dir = MakeTempDir("head");
  std::string base = dir + "/report";
  {
    HtmlOutputDev dev(base.c_str(), "Title", "Jane \"JD\" Doe & <co>", "k1 k2", "About", "2007-12-31T23:59:59+00:00",
                      "jpeg", true, 1, false);
    ASSERT_TRUE(dev.isOk());
    EXPECT_EQ(dev.DevType(), 1234);
  }
  // The author's quotes, ampersand and angle brackets appear exactly as given, and the title
  // argument gets no attribute in the root line.
  EXPECT_EQ(ReadFile(base + ".xml"),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
            "<pdf2xml author=\"Jane \"JD\" Doe & <co>\" keywords=\"k1 k2\" date=\"2007-12-31T23:59:59+00:00\" "
            "subject=\"About\">\n"
            "</pdf2xml>\n");
}

TEST(XmlFile, AbsentItemsAreLeftOut) {
  SetUpGlobalParams();
  std::string dir = MakeTempDir("head");
  std::string base = dir + "/x";
  { HtmlOutputDev dev(base.c_str(), nullptr, "\xc9mile", nullptr, nullptr, "", "jpeg", true, 1, false); }
  EXPECT_EQ(ReadFile(base + ".xml"), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                                     "<pdf2xml author=\"\xc9mile\" date=\"\">\n"
                                     "</pdf2xml>\n");
}

TEST(XmlFile, UncreatableFileLeavesTheDeviceNotReady) {
  SetUpGlobalParams();
  std::string base = MakeTempDir("head") + "/missing-folder/doc";
  g_lastError.clear();
  // Installed before the device is built so that its open failure is captured, and removed
  // afterwards so that later tests report normally.
  setErrorCallback(RecordError);
  {
    HtmlOutputDev dev(base.c_str(), "", "", "", "", "", "jpeg", true, 1, false);
    EXPECT_FALSE(dev.isOk());
  }
  setErrorCallback(nullptr);
  EXPECT_EQ(g_lastError, "Couldn't open html file '" + base + ".xml'");
  EXPECT_FALSE(std::filesystem::exists(base + ".xml"));
}

} // namespace
