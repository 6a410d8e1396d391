// When a photo or video was taken, read from real files made here: every
// format family, missing and empty dates, offset tags, time zones, damaged
// files, and how little of a large file is read.
#include "platform/taken_time.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/movie_header.h"
#include "support/taken_time_files.h"
#include "support/temp_dir.h"
#include "support/time_zone.h"

namespace orvella {
namespace {

using test::ExifTags;
using test::movieTime;
using test::TempDir;

const std::string kMarch = "2014:03:05 14:07:09";  // a Wednesday
const ExifTags kTaken = {{"Exif.Photo.DateTimeOriginal", kMarch}};
constexpr std::int64_t kNewYearsEve = 1420056000;  // 2014-12-31 20:00:00 UTC, a Wednesday

std::string show(const fs::LocalTime& t) {
  return std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day) + " w" +
         std::to_string(t.dayOfWeek) + " " + std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" +
         std::to_string(t.second);
}

// "" when the file gives no taken time.
std::string takenAt(const std::string& path) {
  fs::LocalTime t;
  return fs::takenTime(path, t) ? show(t) : std::string();
}

// Bytes this process has passed through read() and pread() so far; 0 when
// the system does not count them.
std::uint64_t bytesRead() {
  std::ifstream in("/proc/self/io");
  std::string key;
  std::uint64_t value = 0;
  while (in >> key >> value) {
    if (key == "rchar:") return value;
  }
  return 0;
}

using Maker = std::function<void(const std::string& path, const ExifTags& tags)>;

void heic(const std::string& p, const ExifTags& t) { test::writeHeif(p, t, "heic"); }
void avif(const std::string& p, const ExifTags& t) { test::writeHeif(p, t, "avif"); }
void cr3(const std::string& p, const ExifTags& t) {
  test::writeCr3(p, {{"Exif.Image.Make", "Canon"}, {"Exif.Image.DateTime", "2020:01:01 00:00:00"}}, t);
}

struct Format {
  const char* name;
  Maker make;
};

// CR2, NEF, ARW, DNG, PEF, SRW, NRW, SR2 and SRF are TIFF files with the
// maker's pictures and notes added; a TIFF with their extension stands in
// for each (exiv2 goes by the content, so this covers how each extension is
// sent to it). ORF and RW2 carry their own magic number and are made so.
const Format kFormats[] = {
    {"photo.jpg", test::writeJpeg},
    {"photo.JPEG", test::writeJpeg},
    {"photo.jpe", test::writeJpeg},
    {"scan.tif", test::writeTiff},
    {"scan.TIFF", test::writeTiff},
    {"photo.png", test::writePng},
    {"photo.webp", test::writeWebp},
    {"photo.heic", heic},
    {"photo.HEIF", heic},
    {"photo.hif", heic},
    {"photo.avif", avif},
    {"raw.cr3", cr3},
    {"raw.orf", test::writeOrf},
    {"raw.RW2", test::writeRw2},
    {"raw.cr2", test::writeTiff},
    {"raw.nef", test::writeTiff},
    {"raw.NRW", test::writeTiff},
    {"raw.arw", test::writeTiff},
    {"raw.sr2", test::writeTiff},
    {"raw.srf", test::writeTiff},
    {"raw.dng", test::writeTiff},
    {"raw.pef", test::writeTiff},
    {"raw.srw", test::writeTiff},
};

TEST(TakenTime, EveryImageFormatGivesTheCameraClock) {
  TempDir dir;
  for (const Format& f : kFormats) {
    const std::string path = dir / f.name;
    f.make(path, kTaken);
    EXPECT_EQ(takenAt(path), "2014-3-5 w3 14:7:9") << f.name;
  }
}

TEST(TakenTime, OriginalFirstThenDigitized) {
  struct Case {
    ExifTags tags;
    std::string expected;
  };
  const std::string blank = "    :  :     :  :  ";
  const Case cases[] = {
      {{{"Exif.Photo.DateTimeOriginal", kMarch}, {"Exif.Photo.DateTimeDigitized", "2015:01:02 03:04:05"}},
       "2014-3-5 w3 14:7:9"},
      {{{"Exif.Photo.DateTimeDigitized", "2015:01:02 03:04:05"}}, "2015-1-2 w5 3:4:5"},
      {{{"Exif.Photo.DateTimeOriginal", blank}, {"Exif.Photo.DateTimeDigitized", "2015:01:02 03:04:05"}},
       "2015-1-2 w5 3:4:5"},
      // The last change of the file is no time taken.
      {{{"Exif.Image.DateTime", kMarch}}, ""},
      {{{"Exif.Image.Make", "Camera"}}, ""},
      {{{"Exif.Photo.DateTimeOriginal", blank}}, ""},
      {{{"Exif.Photo.DateTimeOriginal", "0000:00:00 00:00:00"}}, ""},
      {{{"Exif.Photo.DateTimeOriginal", "2014:02:30 10:00:00"}}, ""},
  };
  TempDir dir;
  for (const char* name : {"a.jpg", "a.tif", "a.heic"}) {
    for (const Case& c : cases) {
      const std::string path = dir / name;
      if (std::string(name) == "a.jpg") test::writeJpeg(path, c.tags);
      if (std::string(name) == "a.tif") test::writeTiff(path, c.tags);
      if (std::string(name) == "a.heic") test::writeHeif(path, c.tags);
      EXPECT_EQ(takenAt(path), c.expected)
          << name << " " << c.tags.front().first << "=" << c.tags.front().second;
    }
  }
}

// A JPEG segment: marker, big-endian length (counting itself), content.
std::string segment(unsigned char marker, const std::string& content) {
  std::string s = {'\xFF', static_cast<char>(marker)};
  test::putBe16(s, static_cast<std::uint32_t>(content.size() + 2));
  return s + content;
}

// What cameras and editors put before or around the Exif block, and an
// Exif block larger than the first read.
TEST(TakenTime, JpegSegmentsAroundTheExifBlock) {
  TempDir dir;
  const std::string path = dir / "photo.jpg";
  test::writeJpeg(path, kTaken);
  const std::string plain = test::readFile(path);
  ASSERT_EQ(plain.substr(0, 4), "\xFF\xD8\xFF\xE1");
  const std::string soi = plain.substr(0, 2), rest = plain.substr(2);
  const std::string jfif = segment(0xE0, std::string("JFIF\0\1\2\0\0\1\0\1\0\0", 14));
  const std::string xmp = segment(0xE1, std::string("http://ns.adobe.com/xap/1.0/\0<x:xmpmeta/>", 42));
  const std::string icc = segment(0xE2, "ICC_PROFILE" + std::string(6000, 'i'));
  const std::string comment = segment(0xFE, std::string(60000, 'c'));
  struct Case {
    const char* what;
    std::string bytes;
    std::string expected;
  };
  const std::string march = "2014-3-5 w3 14:7:9";
  const Case cases[] = {
      {"after JFIF", soi + jfif + rest, march},
      {"after XMP", soi + xmp + rest, march},
      {"after colour profiles beyond the first read", soi + jfif + icc + icc + rest, march},
      {"after a long comment", soi + comment + comment + rest, march},
      {"after fill bytes", soi + "\xFF\xFF" + rest, march},
      {"no Exif block before the picture",
       soi + jfif + segment(0xDB, std::string(65, 'q')) + "\xFF\xDA" + rest, ""},
  };
  for (const Case& c : cases) {
    test::writeFileAt(path, c.bytes);
    EXPECT_EQ(takenAt(path), c.expected) << c.what;
  }

  test::writeJpeg(path, {{"Exif.Photo.DateTimeOriginal", kMarch},
                         {"Exif.Image.ImageDescription", std::string(20000, 'd')}});
  ASSERT_GT(test::readFile(path).size(), 20000u);
  EXPECT_EQ(takenAt(path), march) << "an Exif block larger than the first read";
}

// The dates of a JPEG's Exif block are read without exiv2 where the block
// is laid out plainly; exiv2 reads the rest. Either way the date is the one
// exiv2 finds in the block: checked on blocks in both byte orders, cut
// short at every length, and with each of their first bytes changed.
TEST(TakenTime, JpegDatesAgreeWithExiv2WhateverTheBlock) {
  const auto exiv2Date = [](const std::string& block) {
    fs::LocalTime t;
    try {
      Exiv2::ExifData exif;
      Exiv2::ExifParser::decode(exif, reinterpret_cast<const Exiv2::byte*>(block.data()), block.size());
      for (const char* key : {"Exif.Photo.DateTimeOriginal", "Exif.Photo.DateTimeDigitized"}) {
        const auto it = exif.findKey(Exiv2::ExifKey(key));
        if (it != exif.end() && fs::parseExifDateTime(it->toString(), t)) return show(t);
      }
    } catch (...) {
    }
    return std::string();
  };
  const ExifTags both = {{"Exif.Image.Make", "Camera"},
                         {"Exif.Photo.DateTimeOriginal", kMarch},
                         {"Exif.Photo.DateTimeDigitized", "2015:01:02 03:04:05"}};
  const ExifTags digitizedOnly = {{"Exif.Photo.DateTimeDigitized", "2015:01:02 03:04:05"}};
  std::vector<std::string> blocks;
  for (const auto order : {Exiv2::littleEndian, Exiv2::bigEndian}) {
    for (const ExifTags& tags : {both, digitizedOnly}) {
      const std::string plain = test::tiffBytes(tags, order);
      blocks.push_back(plain);
      for (std::size_t cut = 0; cut < plain.size(); ++cut) blocks.push_back(plain.substr(0, cut));
      for (std::size_t at = 0; at < plain.size() && at < 160; ++at) {
        for (const char value : {'\x00', '\x7F', '\xFF'}) {
          std::string changed = plain;
          changed[at] = value;
          blocks.push_back(changed);
        }
      }
    }
  }
  TempDir dir;
  const std::string path = dir / "photo.jpg";
  int dated = 0;
  for (const std::string& block : blocks) {
    const std::string expected = exiv2Date(block);
    test::writeFileAt(path, "\xFF\xD8" + segment(0xE1, std::string("Exif\0\0", 6) + block) + "\xFF\xD9");
    ASSERT_EQ(takenAt(path), expected) << "block of " << block.size() << " bytes";
    dated += !expected.empty();
  }
  EXPECT_GT(dated, 500);  // many changes leave a date to find: the fast path was taken
}

TEST(TakenTime, ExifDateText) {
  struct Case {
    std::string text;
    std::string expected;  // "" when refused
  };
  const Case cases[] = {
      {"2014:03:05 14:07:09", "2014-3-5 w3 14:7:9"},
      {"2014-03-05T14:07:09", "2014-3-5 w3 14:7:9"},
      // Fractions and an offset after the clock are not applied.
      {"2014:03:05 14:07:09.25+09:00", "2014-3-5 w3 14:7:9"},
      {std::string(" 2014:03:05 14:07:09\0", 21), "2014-3-5 w3 14:7:9"},
      {"2016:02:29 23:59:59", "2016-2-29 w1 23:59:59"},
      {"1999:12:31 00:00:00", "1999-12-31 w5 0:0:0"},
      {"1800:01:01 00:00:00", "1800-1-1 w3 0:0:0"},
      {"2015:02:29 12:00:00", ""},
      {"2014:13:01 12:00:00", ""},
      {"2014:00:10 12:00:00", ""},
      {"2014:04:31 12:00:00", ""},
      {"2014:03:05 24:00:00", ""},
      {"2014:03:05 23:60:00", ""},
      {"2014:03:05 23:59:60", ""},
      {"1799:12:31 23:59:59", ""},
      {"0001:01:01 00:00:00", ""},
      {"2014:03-05 14:07:09", ""},
      {"2014:03:05_14:07:09", ""},
      {"2014:03:05 14-07-09", ""},
      {"2014:03:05 14:07", ""},
      {"2014:03:05", ""},
      {"2014:0x:05 14:07:09", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    fs::LocalTime t;
    EXPECT_EQ(fs::parseExifDateTime(c.text, t) ? show(t) : std::string(), c.expected) << c.text;
  }
}

// The camera clock is where the picture was taken: a photo taken in Tokyo
// early on 7 June stays on 7 June, wherever this computer is.
TEST(TakenTime, OffsetTagLeavesTheWallClock) {
  TempDir dir;
  const ExifTags tags = {{"Exif.Photo.DateTimeOriginal", "2014:06:07 01:30:00"},
                         {"Exif.Photo.OffsetTimeOriginal", "+09:00"},
                         {"Exif.Photo.OffsetTime", "+09:00"}};
  test::writeJpeg(dir / "tokyo.jpg", tags);
  test::writeHeif(dir / "tokyo.heic", tags);
  for (const char* zone : {"UTC0", "<-10>+10", "<+14>-14"}) {
    const test::ScopedTimeZone tz(zone);
    EXPECT_EQ(takenAt(dir / "tokyo.jpg"), "2014-6-7 w6 1:30:0") << zone;
    EXPECT_EQ(takenAt(dir / "tokyo.heic"), "2014-6-7 w6 1:30:0") << zone;
  }
}

// Movie times are UTC and shown in this computer's zone.
TEST(TakenTime, MovieTimeInLocalZones) {
  struct Case {
    const char* name;
    test::MovieLayout layout;
  };
  const Case cases[] = {
      {"clip.mp4", {"isom", 0, false, 1 << 20}}, {"clip.MP4", {"isom", 1, true, 1 << 20}},
      {"clip.mov", {"qt  ", 0, false, 4096}},    {"clip.qt", {"qt  ", 1, false, 4096}},
      {"clip.m4v", {"M4V ", 0, true, 4096}},     {"clip.3gp", {"3gp4", 0, false, 4096}},
      {"clip.3g2", {"3g2a", 1, true, 4096}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    const std::string path = dir / c.name;
    test::writeMovie(path, movieTime(kNewYearsEve), c.layout);
    {
      const test::ScopedTimeZone zone("UTC0");
      EXPECT_EQ(takenAt(path), "2014-12-31 w3 20:0:0") << c.name;
    }
    {
      const test::ScopedTimeZone zone("<+0530>-5:30");
      EXPECT_EQ(takenAt(path), "2015-1-1 w4 1:30:0") << c.name;
    }
  }
}

TEST(TakenTime, MovieWithoutAUsableTime) {
  struct Case {
    const char* what;
    std::uint64_t created;
    int version;
  };
  const Case cases[] = {
      {"zero", 0, 0},
      {"zero", 0, 1},
      {"1970-01-01, a zero Unix time converted", movieTime(0), 0},
      // A Unix time written where 1904-based seconds belong reads as 1948.
      {"Unix seconds in the field", 1394028429, 0},
      {"2100", movieTime(4102444800), 1},
      {"beyond every calendar", ~std::uint64_t{0}, 1},
      {"version 2 header", movieTime(kNewYearsEve), 2},
  };
  TempDir dir;
  for (const Case& c : cases) {
    const std::string path = dir / "clip.mp4";
    test::writeMovie(path, c.created, {"isom", c.version, false, 4096});
    EXPECT_EQ(takenAt(path), "") << c.what;
  }
}

TEST(TakenTime, OnlyTheMetadataOfALargeFileIsRead) {
  if (bytesRead() == 0) GTEST_SKIP() << "this system does not count the bytes a process reads";
  TempDir dir;
  const std::uint64_t kHuge = 5ull << 30;  // declared with a 64-bit size, a sparse hole on disk
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    std::string expected;
  };
  const Case cases[] = {
      {"camera.mp4",
       [&](const std::string& p) {
         test::writeMovie(p, movieTime(kNewYearsEve), {"isom", 0, false, kHuge});
       },
       "2014-12-31 w3 20:0:0"},
      {"stream.mov",
       [&](const std::string& p) {
         test::writeMovie(p, movieTime(kNewYearsEve), {"qt  ", 1, true, kHuge});
       },
       "2014-12-31 w3 20:0:0"},
      {"photo.heic", [&](const std::string& p) { test::writeHeif(p, kTaken, "heic", kHuge); },
       "2014-3-5 w3 14:7:9"},
      {"raw.cr3", [&](const std::string& p) { test::writeCr3(p, {}, kTaken, kHuge); }, "2014-3-5 w3 14:7:9"},
      // A movie with a photo's name is no photo, and is not read as a movie either.
      {"movie.jpg",
       [&](const std::string& p) {
         test::writeMovie(p, movieTime(kNewYearsEve), {"qt  ", 0, false, kHuge});
       },
       ""},
  };
  const test::ScopedTimeZone zone("UTC0");
  for (const Case& c : cases) {
    const std::string path = dir / c.name;
    c.make(path);
    const std::uint64_t before = bytesRead();
    EXPECT_EQ(takenAt(path), c.expected) << c.name;
    EXPECT_LT(bytesRead() - before, 64u * 1024) << c.name;
    ::unlink(path.c_str());
  }
}

// Cut short anywhere, or hostile, a file gives its real time or none.
TEST(TakenTime, DamagedFilesFallBack) {
  TempDir dir;
  const test::ScopedTimeZone zone("UTC0");
  struct Whole {
    const char* name;
    std::function<void(const std::string&)> make;
    std::string expected;
  };
  const std::string march = "2014-3-5 w3 14:7:9";
  const Whole wholes[] = {
      {"a.jpg", [](const std::string& p) { test::writeJpeg(p, kTaken); }, march},
      {"a.png", [](const std::string& p) { test::writePng(p, kTaken); }, march},
      {"a.webp", [](const std::string& p) { test::writeWebp(p, kTaken); }, march},
      {"a.tif", [](const std::string& p) { test::writeTiff(p, kTaken); }, march},
      {"a.orf", [](const std::string& p) { test::writeOrf(p, kTaken); }, march},
      {"a.heic", [](const std::string& p) { test::writeHeif(p, kTaken); }, march},
      {"a.cr3", [](const std::string& p) { cr3(p, kTaken); }, march},
      {"a.mp4",
       [](const std::string& p) {
         test::writeMovie(p, movieTime(kNewYearsEve), {"isom", 1, true, 16});
       },
       "2014-12-31 w3 20:0:0"},
  };
  for (const Whole& w : wholes) {
    const std::string whole = dir / (std::string("whole-") + w.name);
    w.make(whole);
    ASSERT_EQ(takenAt(whole), w.expected) << w.name;
    const std::string bytes = test::readFile(whole);
    const std::string cut = dir / w.name;
    for (std::size_t size = 0; size < bytes.size(); ++size) {
      test::writeFileAt(cut, bytes.substr(0, size));
      const std::string got = takenAt(cut);
      EXPECT_TRUE(got.empty() || got == w.expected) << w.name << " cut to " << size << ": " << got;
    }
    // Every byte in turn turned over.
    for (std::size_t at = 0; at < bytes.size(); ++at) {
      std::string flipped = bytes;
      flipped[at] = static_cast<char>(~flipped[at]);
      test::writeFileAt(cut, flipped);
      fs::LocalTime t;
      fs::takenTime(cut, t);
    }
  }

  // Boxes that point nowhere or everywhere.
  using test::box;
  std::string huge;
  test::putBe32(huge, 1);
  huge += "free";
  test::putBe64(huge, ~std::uint64_t{0});
  std::string tooShort;
  test::putBe32(tooShort, 4);
  tooShort += "free";
  const std::string hostile[] = {
      box("ftyp", "isom") + huge + box("moov", test::mvhd(0, movieTime(kNewYearsEve))),
      box("ftyp", "isom") + tooShort + box("moov", test::mvhd(0, movieTime(kNewYearsEve))),
      box("ftyp", "isom") + box("moov", tooShort + test::mvhd(0, movieTime(kNewYearsEve))),
      box("ftyp", "isom") + box("moov", box("trak", "")),
      box("ftyp", "isom") + box("free", ""),
      std::string("\xFF\xD8\xFF\xE0", 4) + std::string(100, '\0'),  // a JPEG named .mp4
      std::string(4096, '\0'),
  };
  for (const std::string& bytes : hostile) {
    test::writeFileAt(dir / "bad.mp4", bytes);
    EXPECT_EQ(takenAt(dir / "bad.mp4"), "");
  }
  // The size field of a box running to the end of the file is zero.
  std::string toEnd(4, '\0');
  toEnd += "moov";
  test::writeFileAt(dir / "end.mov", box("ftyp", "qt  ") + toEnd + test::mvhd(0, movieTime(kNewYearsEve)));
  EXPECT_EQ(takenAt(dir / "end.mov"), "2014-12-31 w3 20:0:0");

  for (const char* name :
       {"text.jpg", "text.heic", "text.png", "text.cr3", "text.mp4", "empty.jpg", "empty.mp4"}) {
    test::writeFileAt(dir / name, name[0] == 'e' ? "" : "Dear diary, today I took no photos.\n");
    EXPECT_EQ(takenAt(dir / name), "") << name;
  }
}

// Only a regular file is read: no pipe blocks the pass, no link is followed.
TEST(TakenTime, OnlyRegularFilesAreRead) {
  TempDir dir;
  test::writeJpeg(dir / "real.jpg", kTaken);
  ASSERT_EQ(::symlink((dir / "real.jpg").c_str(), (dir / "link.jpg").c_str()), 0);
  ASSERT_EQ(::mkfifo((dir / "pipe.jpg").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((dir / "pipe.mp4").c_str(), 0600), 0);
  dir.mkdir("folder.jpg");
  EXPECT_EQ(takenAt(dir / "real.jpg"), "2014-3-5 w3 14:7:9");
  for (const char* name : {"link.jpg", "pipe.jpg", "pipe.mp4", "folder.jpg", "missing.jpg"}) {
    EXPECT_EQ(takenAt(dir / name), "") << name;
  }
}

TEST(TakenTime, ExtensionChoosesTheReader) {
  using R = fs::TakenTimeReader;
  struct Case {
    const char* path;
    R reader;
  };
  const Case cases[] = {
      {"/a/b.jpg", R::Exif},      {"/a/b.JpG", R::Exif},  {"/a/b.heic", R::Exif}, {"/a/b.CR3", R::Exif},
      {"/a/b.tar.mp4", R::Movie}, {"/a/b.MOV", R::Movie}, {"/a/b.3gp", R::Movie}, {"/a/b.txt", R::None},
      {"/a/b.jpg.bak", R::None},  {"/a/b", R::None},      {"/a.jpg/b", R::None},  {"/a/b.", R::None},
      {"/a/b.jpegx", R::None},    {"/a/b.mp", R::None},   {"/a/.jpg", R::Exif},
  };
  for (const Case& c : cases) EXPECT_EQ(fs::takenTimeReader(c.path), c.reader) << c.path;

  // A photo under another extension costs nothing and has no taken time.
  TempDir dir;
  test::writeJpeg(dir / "photo.txt", kTaken);
  EXPECT_EQ(takenAt(dir / "photo.txt"), "");
}

// --- a movie's own clock from its QuickTime metadata ---

using test::box;
using test::fullBox;
using test::putBe32;

constexpr const char* kCreationKey = "com.apple.quicktime.creationdate";
// Filmed at 23:30:05 on 1 January 2020 five hours behind UTC: 04:30:05 UTC
// the next day in the movie header.
constexpr std::int64_t kFilmedUtc = 1577939405;
const char* const kFilmedText = "2020-01-01T23:30:05-0500";
const std::string kFilmedClock = "2020-1-1 w3 23:30:5";
const std::string kHeaderClock = "2020-1-2 w4 4:30:5";  // the tests run in UTC

std::string hdlr(const std::string& handler = "mdta") {
  return fullBox("hdlr", 0, std::string(4, '\0') + handler + std::string(12, '\0') + '\0');
}

// A key table: per key its size, namespace and name.
std::string keys(const std::vector<std::string>& names, const std::string& ns = "mdta") {
  std::string c;
  putBe32(c, static_cast<std::uint32_t>(names.size()));
  for (const std::string& name : names) {
    putBe32(c, static_cast<std::uint32_t>(8 + name.size()));
    c += ns + name;
  }
  return fullBox("keys", 0, c);
}

// A value: its type (1 is UTF-8), a locale, the bytes.
std::string data(const std::string& value, std::uint32_t type = 1) {
  std::string c;
  putBe32(c, type);
  putBe32(c, 0);
  return box("data", c + value);
}

// An item of the list, named by the number of its key.
std::string item(std::uint32_t key, const std::string& content) {
  std::string type;
  putBe32(type, key);
  return box(type, content);
}

// The usual metadata: the creation date among other keys.
std::string phoneMeta(const std::string& date = kFilmedText) {
  return box("meta", hdlr() +
                         keys({"com.apple.quicktime.make", kCreationKey, "com.apple.quicktime.software"}) +
                         box("ilst", item(1, data("Maker")) + item(2, data(date)) + item(3, data("17.1"))));
}

// ftyp, the movie box with `content`, a little media data.
std::string movieWith(const std::string& content) {
  return box("ftyp", std::string("qt  ") + std::string(4, '\0') + "qt  ") + box("moov", content) +
         box("mdat", std::string(32, '\0'));
}

const std::string kHeader = test::mvhd(0, movieTime(kFilmedUtc));

TEST(TakenTime, MovieClockFromItsMetadata) {
  const std::string track = box("trak", box("tkhd", std::string(84, '\0')));
  std::string sizeZeroKey;  // a key of size 0 before the creation date
  putBe32(sizeZeroKey, 2);
  putBe32(sizeZeroKey, 0);
  sizeZeroKey += "mdta";
  std::string tooShort;
  putBe32(tooShort, 4);
  tooShort += "free";
  struct Case {
    const char* what;
    std::string moov;
    std::string expected;
  };
  const Case cases[] = {
      {"the movie header alone", kHeader + track, kHeaderClock},
      {"the creation date key", kHeader + track + phoneMeta(), kFilmedClock},
      {"the key before the header", phoneMeta() + track + kHeader, kFilmedClock},
      {"the key in the user data", kHeader + box("udta", box("\xA9xyz", "x") + phoneMeta()), kFilmedClock},
      {"the movie's own metadata before the user data's",
       kHeader + box("udta", phoneMeta("2019-05-05T10:00:00+0200")) + phoneMeta(), kFilmedClock},
      {"the metadata as a full box",
       kHeader + fullBox("meta", 0, hdlr() + keys({kCreationKey}) + box("ilst", item(1, data(kFilmedText)))),
       kFilmedClock},
      {"items out of order, the value after another box",
       kHeader + box("meta",
                     hdlr() + keys({"a.b", kCreationKey}) +
                         box("ilst", item(2, box("itif", "....") + data(kFilmedText)) + item(1, data("x")))),
       kFilmedClock},
      {"an offset ahead of UTC, fractional seconds", kHeader + phoneMeta("2020-01-02T05:30:05.250+01:00"),
       "2020-1-2 w4 5:30:5"},
      {"the key without a movie header", track + phoneMeta(), kFilmedClock},
      {"the key and a zero movie header", test::mvhd(0, 0) + phoneMeta(), kFilmedClock},

      // What falls back to the movie header, or to nothing without one.
      {"no item for the key",
       kHeader + box("meta", hdlr() + keys({"a.b", kCreationKey}) + box("ilst", item(1, data(kFilmedText)))),
       kHeaderClock},
      {"a key of another name",
       kHeader +
           box("meta", hdlr() + keys({"com.example.creationdate"}) + box("ilst", item(1, data(kFilmedText)))),
       kHeaderClock},
      {"a key in another namespace",
       kHeader + box("meta", hdlr() + keys({kCreationKey}, "udta") + box("ilst", item(1, data(kFilmedText)))),
       kHeaderClock},
      {"another handler",
       kHeader + box("meta", hdlr("mdir") + keys({kCreationKey}) + box("ilst", item(1, data(kFilmedText)))),
       kHeaderClock},
      {"UTF-16 text",
       kHeader + box("meta", hdlr() + keys({kCreationKey}) + box("ilst", item(1, data(kFilmedText, 2)))),
       kHeaderClock},
      {"a type in another type set",
       kHeader +
           box("meta", hdlr() + keys({kCreationKey}) + box("ilst", item(1, data(kFilmedText, 0x01000001)))),
       kHeaderClock},
      {"no offset", kHeader + phoneMeta("2020-01-01T23:30:05"), kHeaderClock},
      {"UTC with no local clock", kHeader + phoneMeta("2020-01-02T04:30:05Z"), kHeaderClock},
      {"no date", kHeader + phoneMeta("yesterday"), kHeaderClock},
      {"a key size of 0 before it",
       kHeader +
           box("meta", hdlr() +
                           fullBox("keys", 0, sizeZeroKey + std::string("\0\0\0\x28mdta", 8) + kCreationKey) +
                           box("ilst", item(2, data(kFilmedText)))),
       kHeaderClock},
      {"a key running past its table",
       kHeader +
           box("meta", hdlr() + fullBox("keys", 0, std::string("\0\0\0\1\0\0\0\x40mdta", 12) + kCreationKey) +
                           box("ilst", item(1, data(kFilmedText)))),
       kHeaderClock},
      {"a box too short for its header among the metadata",
       kHeader +
           box("meta", hdlr() + tooShort + keys({kCreationKey}) + box("ilst", item(1, data(kFilmedText)))),
       kHeaderClock},
      {"a value box too short for its type",
       kHeader + box("meta", hdlr() + keys({kCreationKey}) +
                                 box("ilst", item(1, box("data", std::string("\0\0\0\1", 4))))),
       kHeaderClock},
      {"a value far longer than a date", kHeader + phoneMeta(kFilmedText + std::string(100, ' ') + "x"),
       kHeaderClock},
      {"a damaged key without a movie header", phoneMeta("2020-13-01T23:30:05-0500"), ""},
  };
  const test::ScopedTimeZone zone("UTC0");
  TempDir dir;
  const std::string path = dir / "clip.mov";
  for (const Case& c : cases) {
    test::writeFileAt(path, movieWith(c.moov));
    EXPECT_EQ(takenAt(path), c.expected) << c.what;
  }

  // Cut short anywhere, the movie gives one of its two times or none.
  const std::string whole = movieWith(kHeader + track + phoneMeta());
  for (std::size_t size = 0; size < whole.size(); ++size) {
    test::writeFileAt(path, whole.substr(0, size));
    const std::string got = takenAt(path);
    EXPECT_TRUE(got.empty() || got == kHeaderClock || got == kFilmedClock)
        << "cut to " << size << ": " << got;
  }
  for (std::size_t at = 0; at < whole.size(); ++at) {
    std::string flipped = whole;
    flipped[at] = static_cast<char>(~flipped[at]);
    test::writeFileAt(path, flipped);
    fs::LocalTime t;
    fs::takenTime(path, t);
  }

  // Behind 5 GiB of media data (a sparse hole), only the boxes are read.
  if (bytesRead() != 0) {
    const std::string ftyp = box("ftyp", std::string("qt  ") + std::string(4, '\0') + "qt  ");
    const std::uint64_t mdat = 5ull << 30;
    test::writeFileAt(path, ftyp + test::bigMdatHeader(mdat), 0, box("moov", kHeader + track + phoneMeta()),
                      ftyp.size() + mdat);
    const std::uint64_t before = bytesRead();
    EXPECT_EQ(takenAt(path), kFilmedClock);
    EXPECT_LT(bytesRead() - before, 64u * 1024);
  }
}

// A still and the movie a phone films with it carry the same wall clock:
// both land on the same day wherever this computer is.
TEST(TakenTime, StillAndMovieOfALivePairShareTheirDay) {
  TempDir dir;
  test::writeJpeg(dir / "IMG_0001.JPG", {{"Exif.Photo.DateTimeOriginal", "2020:01:01 23:30:04"},
                                         {"Exif.Photo.OffsetTimeOriginal", "-05:00"}});
  test::writeFileAt(dir / "IMG_0001.MOV", movieWith(kHeader + phoneMeta()));
  for (const char* zone : {"UTC0", "<-05>+5", "<+09>-9", "<-10>+10"}) {
    const test::ScopedTimeZone tz(zone);
    EXPECT_EQ(takenAt(dir / "IMG_0001.JPG"), "2020-1-1 w3 23:30:4") << zone;
    EXPECT_EQ(takenAt(dir / "IMG_0001.MOV"), kFilmedClock) << zone;
  }
}

TEST(TakenTime, MovieClockText) {
  struct Case {
    std::string text;
    std::string expected;  // "" when refused
  };
  const Case cases[] = {
      {"2020-01-01T23:30:05-0500", "2020-1-1 w3 23:30:5"},
      {"2020-01-01T23:30:05+01:00", "2020-1-1 w3 23:30:5"},
      {"2020-01-01T23:30:05+09", "2020-1-1 w3 23:30:5"},
      {"2020-01-01T23:30:05.123456-03:30", "2020-1-1 w3 23:30:5"},
      {"2020-01-01T23:30:05,5+0545", "2020-1-1 w3 23:30:5"},
      {"2020-01-01T23:30:05+00:00", "2020-1-1 w3 23:30:5"},
      {"2020-01-01T23:30:05+14:00", "2020-1-1 w3 23:30:5"},
      {std::string("2020-01-01T23:30:05-0500\0", 25), "2020-1-1 w3 23:30:5"},
      {"1970-01-02T00:00:00+0000", "1970-1-2 w5 0:0:0"},
      {"2099-12-31T23:59:59-1200", "2099-12-31 w4 23:59:59"},
      {"2020-01-01T23:30:05", ""},
      {"2020-01-01T23:30:05Z", ""},
      {"2020-01-01T23:30:05-00:00", ""},
      {"2020-01-01T23:30:05+15:00", ""},
      {"2020-01-01T23:30:05+01:60", ""},
      {"2020-01-01T23:30:05+01:0", ""},
      {"2020-01-01T23:30:05+1:00", ""},
      {"2020-01-01T23:30:05+01:00x", ""},
      {"2020-01-01T23:30:05.+01:00", ""},
      {"2020-01-01 23:30:05+01:00", ""},
      {"2020:01:01T23:30:05+01:00", ""},
      {"2020-02-30T23:30:05+01:00", ""},
      {"2020-01-01T24:30:05+01:00", ""},
      {"1970-01-01T00:00:00+0000", ""},
      {"1969-12-31T19:00:00-0500", ""},
      {"2100-01-01T00:00:00+0100", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    fs::LocalTime t;
    EXPECT_EQ(fs::parseMovieLocalDate(c.text, t) ? show(t) : std::string(), c.expected) << c.text;
  }
}

}  // namespace
}  // namespace orvella
