/*
 * Exercises the platform helpers: path splitting, folder deletion beside symbolic links,
 * per-process work folders under TMPDIR and the removal of ended ones, running programs with
 * capture and timeout, and the settings store under XDG_CONFIG_HOME. Tests that set an environment
 * variable unset it at the end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/SettingsStore.h"
#include "platform/WorkFolder.h"
#include "tests/common/Fixtures.h"

using kavi_test::TempFolder;
namespace fs = std::filesystem;

TEST(Paths, BaseNameKeepsEverythingBeforeTheLastDotOfTheFileName) {
  // Only the last dot of the file name counts: a dot in a folder name is ignored, and a name
  // without a dot stays whole.
  struct Case { const char *path, *base; } cases[] = {
      {"/docs/report.final.v2.pdf", "report.final.v2"},
      {"/docs/report.pdf", "report"},
      {"/docs.old/readme", "readme"},
      {"plain.pdf", "plain"},
  };
  for (const auto &c : cases) EXPECT_EQ(BaseNameOf(c.path), c.base) << c.path;
  EXPECT_EQ(FolderOf("/a/b/c.pdf"), "/a/b");
  EXPECT_EQ(FolderOf("c.pdf"), ".");
}

TEST(FileSystem, DeleteFolderTreeRemovesLinksWithoutFollowingThem) {
  TempFolder tmp;
  std::string outside = tmp / "outside";
  MakeFolders(outside);
  kavi_test::WriteText(outside + "/keep.txt", "keep");
  std::string tree = tmp / "tmpd";
  MakeFolders(tree + "/sub/deeper");
  kavi_test::WriteText(tree + "/sub/deeper/file.txt", "x");
  // Links inside the tree point at a folder and a file outside it; the outside file surviving
  // shows that the links are removed, not followed.
  fs::create_directory_symlink(outside, tree + "/sub/link");
  fs::create_symlink(outside + "/keep.txt", tree + "/filelink");

  EXPECT_TRUE(DeleteFolderTree(tree));
  EXPECT_FALSE(FileExists(tree));
  EXPECT_TRUE(FileExists(outside + "/keep.txt"));
}

TEST(WorkFolder, EachProcessHasItsOwnAndEndedOnesAreRemoved) {
  TempFolder tmp;
  setenv("TMPDIR", tmp.path().c_str(), 1);
  std::string mine = ProcessWorkFolder();
  EXPECT_NE(mine.find("tmpd"), std::string::npos);
  EXPECT_NE(mine.find("/" + std::to_string(getpid()) + "/"), std::string::npos);

  // A folder left by a process that has ended (pid of a finished child).
  pid_t child = fork();
  // The child leaves at once through _exit; once it is reaped, its pid names a process that has
  // ended.
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  // Two FolderOf steps from the work folder reach the folder that holds one subfolder per pid; the
  // stale folder copies that layout for the child.
  std::string root = FolderOf(FolderOf(mine));
  std::string stale = root + "/" + std::to_string(child) + "/tmpd";
  MakeFolders(stale);
  MakeFolders(mine);

  RemoveStaleWorkFolders();
  EXPECT_FALSE(FileExists(root + "/" + std::to_string(child)));
  EXPECT_TRUE(FileExists(mine));
  unsetenv("TMPDIR");
}

TEST(Process, ArgumentsReachTheProgramLiterally) {
  ProcessOptions options;
  options.captureOutput = true;
  // printf repeats its format for each argument, so every argument appears once followed by '|',
  // with no shell expanding or splitting it.
  ProcessResult r = RunProcess({"printf", "%s|", "a;b", "$(id)", "'q' \"d\""}, options);
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output, "a;b|$(id)|'q' \"d\"|");
}

TEST(Process, MissingProgramFailingProgramAndTimeout) {
  EXPECT_FALSE(RunProcess({"kavi-no-such-program"}).started);
  EXPECT_FALSE(ProgramAvailable("kavi-no-such-program"));

  ProcessResult failing = RunProcess({"false"});
  EXPECT_TRUE(failing.started);
  EXPECT_EQ(failing.exitCode, 1);

  ProcessOptions options;
  options.timeoutSeconds = 1;
  ProcessResult slow = RunProcess({"sleep", "30"}, options);
  EXPECT_TRUE(slow.timedOut);
}

TEST(SettingsStore, KeyPathBecomesAFileUnderTheConfigFolder) {
  TempFolder tmp;
  setenv("XDG_CONFIG_HOME", tmp.path().c_str(), 1);
  CSettingsStore store("SOFTWARE\\ZAVIdiraze2");
  // Backslashes become folder separators under the config folder, and the last segment gets the
  // .ini suffix.
  EXPECT_EQ(store.FilePath(), tmp.path() + "/kavi-pdf2word/SOFTWARE/ZAVIdiraze2.ini");
  EXPECT_FALSE(store.KeyExists());
  EXPECT_FALSE(store.Get("DocFormat").has_value());

  ASSERT_TRUE(store.Set("DocFormat", "rtf"));
  ASSERT_TRUE(store.Set("LogDir", "C:\\"));
  CSettingsStore again("SOFTWARE\\ZAVIdiraze2");
  EXPECT_TRUE(again.KeyExists());
  EXPECT_EQ(again.Get("DocFormat").value_or(""), "rtf");
  EXPECT_EQ(again.Get("LogDir").value_or(""), "C:\\");

  // Values that would break the file's lines are refused, and key paths stay inside the folder.
  EXPECT_FALSE(store.Set("Language", "English\nDocFormat=doc"));
  EXPECT_EQ(again.Get("DocFormat").value_or(""), "rtf");
  CSettingsStore climbing("..\\..\\etc\\passwd");
  // The '..' segments are dropped, so the file stays under the store's folder.
  EXPECT_EQ(climbing.FilePath(), tmp.path() + "/kavi-pdf2word/etc/passwd.ini");
  unsetenv("XDG_CONFIG_HOME");
}
