// Commun's path helpers: joins and splits in both separator forms, and the tests of folders, paths
// and picture files on a scratch folder.

#include <gtest/gtest.h>

#include "frame/CommunPath.h"
#include "frame/tests/HelperTestSupport.h"

using helpertest::backslashed;
using helpertest::Scratch;

TEST(CommunPath, JoinDropsSeparatorsAtTheSeam) {
  struct Case {
    QString folder, file, path;
  } cases[] = {
      {u"C:\\A\\\\"_qs, u"\\b.txt"_qs, u"C:/A/b.txt"_qs},
      {u"C:/A//"_qs, u"/b.txt"_qs, u"C:/A/b.txt"_qs},
      {u"/home/u"_qs, u"f.txt"_qs, u"/home/u/f.txt"_qs},
      {u"C:\\A"_qs, u"sub\\b.txt"_qs, u"C:/A/sub/b.txt"_qs},
      {u"\\\\"_qs, u"b.txt"_qs, u""_qs},
      {u"//"_qs, u"b.txt"_qs, u""_qs},
      {u"C:\\A"_qs, u"\\\\"_qs, u""_qs},
      {u""_qs, u"b.txt"_qs, u""_qs},
      {u"C:\\A"_qs, u""_qs, u""_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.folder + u'|' + c.file).toStdString());
    EXPECT_EQ(Commun::PathJoin(c.folder, c.file), c.path);
  }
}

TEST(CommunPath, SplitPathAndExtension) {
  struct Case {
    QString path, name, folder, extension;  // extension "keep": left as it was
  } cases[] = {
      {u"C:\\a.b\\file"_qs, u"file"_qs, u"C:/a.b"_qs, u".b/file"_qs},  // the last point of the whole path
      {u"C:/a.b/file"_qs, u"file"_qs, u"C:/a.b"_qs, u".b/file"_qs},
      {u"C:\\dir\\f.txt"_qs, u"f.txt"_qs, u"C:/dir"_qs, u".txt"_qs},
      {u"C:\\dir\\f"_qs, u"f"_qs, u"C:/dir"_qs, u"keep"_qs},
      {u"old=>new.txt"_qs, u"new.txt"_qs, u""_qs, u"keep"_qs},
      {u"a=>b=>c.txt"_qs, u"c.txt"_qs, u""_qs, u"keep"_qs},
      {u"plain.txt"_qs, u"plain.txt"_qs, u""_qs, u"keep"_qs},
      {u""_qs, u""_qs, u""_qs, u"keep"_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    QString folder = u"old"_qs, extension = u"keep"_qs;
    EXPECT_EQ(Commun::SplitPath(c.path, &folder, &extension), c.name);
    EXPECT_EQ(folder, c.folder);
    EXPECT_EQ(extension, c.extension);
  }

  struct Ext {
    QString path, name, extension;
  } exts[] = {
      {u"C:\\dir\\book.xlsx"_qs, u"book"_qs, u"xlsx"_qs},
      {u"/dir/book.v2.xlsx"_qs, u"book.v2"_qs, u"xlsx"_qs},
      {u"Книга1"_qs, u"Книга1"_qs, u""_qs},  // a workbook never saved has no point
      {u"C:\\a.b\\file"_qs, u"file"_qs, u""_qs},
      {u""_qs, u""_qs, u""_qs},
  };
  for (const Ext& e : exts) {
    SCOPED_TRACE(e.path.toStdString());
    QString extension = u"old"_qs;
    EXPECT_EQ(Commun::SplitFileExt(e.path, &extension), e.name);
    EXPECT_EQ(extension, e.extension);
  }
}

TEST(CommunPath, FileNameAndParentFolder) {
  struct Name {
    QString path, name;
  } names[] = {
      {u"C:\\a\\b.txt"_qs, u"b.txt"_qs}, {u"C:/a/b.txt"_qs, u"b.txt"_qs},
      {u"C:\\a\\"_qs, u""_qs},           {u"b.txt"_qs, u""_qs},
      {u"C:\\a\\b"_qs, u""_qs},          {u"C:\\a\\b."_qs, u""_qs},
      {u"C:\\a\\b..txt"_qs, u""_qs},     {u"C:\\a\\b.c.txt"_qs, u"b.c.txt"_qs},
  };
  for (const Name& n : names) {
    SCOPED_TRACE(n.path.toStdString());
    EXPECT_EQ(Commun::FileNameOfPath(n.path), n.name);
  }
  struct Parent {
    QString path, parent;
  } parents[] = {
      {u"  C:\\a\\b  "_qs, u"C:/a"_qs},
      {u"C:\\a\\b\\"_qs, u"C:/a"_qs},
      {u"C:/a/b/"_qs, u"C:/a"_qs},
      {u"abc"_qs, u"abc"_qs},
      {u""_qs, u""_qs},
      {u"/"_qs, u""_qs},
  };
  for (const Parent& p : parents) {
    SCOPED_TRACE(p.path.toStdString());
    EXPECT_EQ(Commun::ParentFolder(p.path), p.parent);
  }
}

TEST(CommunPath, FolderAndPathTests) {
  Scratch s;
  const QString sub = s.folder(u"sub"_qs);
  s.folder(u".hidden"_qs);
  const QString file = s.file(u"f.txt"_qs);
  s.file(u".h.txt"_qs);
  struct Case {
    QString path;
    bool folder;
    QString found;
    int code;
  } cases[] = {
      {sub, true, u"sub"_qs, 0},
      {sub + u'/', true, u"sub"_qs, 0},
      {backslashed(sub), true, u"sub"_qs, 0},
      {s.at(u"s*"_qs), true, u"sub"_qs, 0},
      {file, false, u""_qs, 0},  // a plain file is no folder, but the path exists
      {s.at(u".hidden"_qs), false, u""_qs, 255},
      {s.at(u".h.txt"_qs), false, u""_qs, 255},
      {s.at(u"none"_qs), false, u""_qs, 255},
      {u""_qs, false, u""_qs, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    QString found = u"old"_qs;
    EXPECT_EQ(Commun::FolderExists(c.path, &found), c.folder);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(Commun::PathExistsCode(c.path), c.code);
  }
}

TEST(CommunPath, PictureFilesByWholeExtensionIgnoringCase) {
  Scratch s;
  struct Case {
    QString name;
    bool picture;
  } cases[] = {
      {u"logo.jpg"_qs, true}, {u"logo.JPG"_qs, true},  {u"logo.Png"_qs, true}, {u"logo.tiff"_qs, true},
      {u"logo.jp"_qs, false}, {u"logo.txt"_qs, false}, {u"logo"_qs, false},    {u"logo.jpg.txt"_qs, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    EXPECT_EQ(Commun::IsPictureFile(s.file(c.name)), c.picture);
  }
  EXPECT_FALSE(Commun::IsPictureFile(s.at(u"missing.jpg"_qs)));
  EXPECT_FALSE(Commun::IsPictureFile(QString()));
  s.folder(u"dir.png"_qs);
  EXPECT_FALSE(Commun::IsPictureFile(s.at(u"dir.png"_qs)));
}
