// The taken time of a photo from the JSON file an export puts beside it:
// texts laid out as exports write them, decoys, escapes, damaged text and
// odd values, then real files of every kind.
#include "platform/export_json.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "support/temp_dir.h"

namespace orvella {
namespace {

using test::TempDir;

constexpr std::int64_t kNoon = 1577880000;  // 2020-01-01 12:00:00 UTC

// A companion file as exports lay it out, with `takenTime` as the value of
// its "photoTakenTime" member.
std::string exportText(const std::string& takenTime = R"({
    "timestamp": "1577880000",
    "formatted": "1 Jan 2020, 12:00:00 UTC"
  })") {
  // creationTime comes first with a stamp of its own, 1580000000, so a parser that took the first
  // timestamp it met would return that number and not kNoon.
  return R"({
  "title": "IMG_1234.JPG",
  "description": "",
  "imageViews": "12",
  "creationTime": {
    "timestamp": "1580000000",
    "formatted": "26 Jan 2020, 00:53:20 UTC"
  },
  "photoTakenTime": )" +
         takenTime + R"(,
  "geoData": {
    "latitude": 48.8584,
    "longitude": -2.2945e0,
    "altitude": 35.0,
    "latitudeSpan": 0.0,
    "longitudeSpan": 0.0
  },
  "people": [{ "name": "Ann" }, { "name": "Bo" }],
  "favorited": true,
  "archived": false,
  "origin": { "mobileUpload": { "deviceFolder": { "localFolderName": "" }, "deviceType": null } }
}
)";
}

// The time parsed, or -1 when none.
std::int64_t parsed(std::string_view json) {
  // No accepted time can equal -1, since the tests below refuse anything under 86400. Starting
  // from -1 also makes a parse that returns true without setting t read as no time.
  std::int64_t t = -1;
  return orvella::fs::parseExportTakenTime(json, t) ? t : -1;
}

TEST(ExportJson, TheTopLevelMemberAndNoOther) {
  struct Case {
    const char* what;
    std::string json;
    std::int64_t expected;
  };
  const Case cases[] = {
      {"the usual layout", exportText(), kNoon},
      {"a bare number", exportText(R"({ "timestamp": 1577880000 })"), kNoon},
      {"the time first, no blanks", R"({"photoTakenTime":{"formatted":"x","timestamp":"1577880000"}})",
       kNoon},
      {"a byte order mark, tabs and CRLF",
       "\xEF\xBB\xBF{\r\n\t\"title\":\t\"a\",\r\n\t\"photoTakenTime\" : {\"timestamp\" "
       ":\"1577880000\"}\r\n}\r\n",
       kNoon},
      {"escapes in the names and the digits",
       R"({"photo\u0054akenTime": {"time\u0073tamp": "\u0031577880000"}})", kNoon},
      {"quotes and backslashes before it",
       R"({"title": "say \"photoTakenTime\": {\\\"", "photoTakenTime": {"timestamp": "1577880000"}})", kNoon},
      {"bytes that are no UTF-8 in a title",
       "{\"title\": \"\xFF\xFE\xE9t\xE9\", " +
           std::string(R"("photoTakenTime": {"timestamp": "1577880000"}})"),
       kNoon},
      {"a decoy deeper down first",
       R"({"geoData": {"photoTakenTime": {"timestamp": "1262347200"}},
           "people": [{"photoTakenTime": {"timestamp": "1262347200"}}],
           "photoTakenTime": {"timestamp": "1577880000"}})",
       kNoon},
      {"the name inside a string value",
       R"({"description": "\"photoTakenTime\": {\"timestamp\": \"1577880000\"}"})", -1},
      {"the name as a string in a list", R"({"tags": ["photoTakenTime", {"timestamp": "1577880000"}]})", -1},
      {"only deeper down", R"({"geoData": {"photoTakenTime": {"timestamp": "1577880000"}}})", -1},
      {"its timestamp deeper down", exportText(R"({"formatted": {"timestamp": "1577880000"}})"), -1},
      {"no timestamp", exportText(R"({"formatted": "1 Jan 2020, 12:00:00 UTC"})"), -1},
      {"no photoTakenTime", R"({"creationTime": {"timestamp": "1577880000"}})", -1},
      {"a name that differs by case", R"({"PhotoTakenTime": {"timestamp": "1577880000"}})", -1},
      {"a name with a blank", R"({"photoTakenTime ": {"timestamp": "1577880000"}})", -1},
      {"a name with a NUL", R"({"photoTakenTime\u0000": {"timestamp": "1577880000"}})", -1},
      {"a name beyond ASCII", R"({"photoTakenTim\u0165": {"timestamp": "1577880000"}})", -1},
      {"photoTakenTime as a string", R"({"photoTakenTime": "1577880000"})", -1},
      {"photoTakenTime given twice",
       R"({"photoTakenTime": {"formatted": "x"}, "photoTakenTime": {"timestamp": "1577880000"}})", -1},
      {"timestamp given twice", exportText(R"({"timestamp": "1577880000", "timestamp": "1577880000"})"), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(parsed(c.json), c.expected) << c.what;
}

TEST(ExportJson, TimestampValues) {
  struct Case {
    // JSON source, quotes included, so one table holds both strings and bare numbers.
    const char* value;
    std::int64_t expected;
  };
  // Accepted seconds run from 86400 to 4102444799, both included. Only plain ASCII digits count:
  // 1577880000.0 and 1.57788e9 equal kNoon in value and are refused all the same, while leading
  // zeros in a string do no harm. The long runs of nines overflow 64 bits and must not wrap into
  // the range.
  const Case cases[] = {
      {R"("86400")", 86400},            // 1970-01-02
      {R"("4102444799")", 4102444799},  // 2099-12-31 23:59:59
      {R"("0001577880000")", kNoon},
      {R"("86399")", -1},
      {R"("4102444800")", -1},
      {R"("0")", -1},
      {"0", -1},
      {R"("")", -1},
      {R"("-1577880000")", -1},
      {"-1577880000", -1},
      {R"(" 1577880000")", -1},
      {R"("1577880000 ")", -1},
      {R"("1577880000.5")", -1},
      {"1577880000.0", -1},
      {"1.57788e9", -1},
      {R"("0x5E0C8AC0")", -1},
      {R"("99999999999999999999999999999999")", -1},
      {"99999999999999999999999999999999", -1},
      {"1e400", -1},
      {R"("١٥٧٧٨٨٠٠٠٠")", -1},  // digits of another script
      {"true", -1},
      {"null", -1},
      {"[1577880000]", -1},
      {R"({"timestamp": "1577880000"})", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parsed(exportText(std::string(R"({"timestamp": )") + c.value + "}")), c.expected) << c.value;
  }
}

TEST(ExportJson, DamagedTextGivesNoTime) {
  const std::string good = R"({"photoTakenTime": {"timestamp": "1577880000"}})";
  // If this text were refused, every -1 below would hold for the wrong reason, so the test stops
  // here.
  ASSERT_EQ(parsed(good), kNoon);
  // Much of the damage follows a complete photoTakenTime, so the rest of the text must be read and
  // found valid before the time counts. The title with a NUL is built with its length, 17, as the
  // constructor would otherwise stop at the NUL. The 100 brackets are balanced, so depth alone
  // refuses them.
  const std::string damaged[] = {
      "",
      "   ",
      good + "}",
      good + good,
      good + ",",
      "[" + good + "]",
      R"({"photoTakenTime": {"timestamp": "1577880000"},})",
      R"({"photoTakenTime": {"timestamp": "1577880000",}})",
      R"({"photoTakenTime" {"timestamp": "1577880000"}})",
      R"({"photoTakenTime": {"timestamp": "1577880000"}, "title": })",
      R"({"photoTakenTime": {"timestamp": "1577880000"}, "title": "a})",
      R"({"photoTakenTime": {"timestamp": "1577880000"}, "title": "a\x"})",
      R"({"photoTakenTime": {"timestamp": "1577880000"}, "title": "\u12"})",
      R"({"photoTakenTime": {"timestamp": "1577880000"}, "title": "\u12G4"})",
      R"({"photoTakenTime": {"timestamp": "1577880000"}, "views": 012})",
      R"({"photoTakenTime": {"timestamp": "1577880000"}, "views": 1.})",
      R"({"photoTakenTime": {"timestamp": "1577880000"}, "views": -})",
      R"({"photoTakenTime": {"timestamp": "1577880000"}, "ok": tru})",
      R"({"photoTakenTime": {"timestamp": "1577880000"}, "list": [1 2]})",
      R"({'photoTakenTime': {'timestamp': '1577880000'}})",
      R"({photoTakenTime: {timestamp: "1577880000"}})",
      "{\"title\": \"line\nbreak\", \"photoTakenTime\": {\"timestamp\": \"1577880000\"}}",
      std::string("{\"title\": \"a\0b\", ", 17) + R"("photoTakenTime": {"timestamp": "1577880000"}})",
      std::string(R"({"photoTakenTime": {"timestamp": "1577880000"}})") + '\0',
      // Nesting far deeper than any export.
      R"({"deep": )" + std::string(100, '[') + std::string(100, ']') +
          R"(, "photoTakenTime": {"timestamp": "1577880000"}})",
  };
  for (const std::string& json : damaged) EXPECT_EQ(parsed(json), -1) << json;
  // good.substr(1) drops the opening brace, so the rest finishes the object begun here.
  const std::string nested =
      R"({"deep": )" + std::string(30, '[') + std::string(30, ']') + "," + good.substr(1);
  EXPECT_EQ(parsed(nested), kNoon) << "nesting as deep as some files go";

  // Cut short anywhere, within a buffer whose next bytes would complete it.
  const std::string whole = exportText();
  // The text ends in a brace and a line feed. The longest cut, size() - 2 bytes, lacks just those
  // two, so a parser that ran past its view would find them and return kNoon.
  for (std::size_t size = 0; size + 1 < whole.size(); ++size) {
    ASSERT_EQ(parsed(std::string_view(whole.data(), size)), -1) << size;
  }
  EXPECT_EQ(parsed(std::string_view(whole.data(), whole.size() - 1)), kNoon) << "without the final line feed";
}

// Only a regular file is read: no link is followed, no pipe waited on, and
// nothing larger than an export file could be.
TEST(ExportJson, OnlyRegularFilesOfAPlausibleSize) {
  TempDir dir;
  const std::string photo = dir.write("IMG_1234.JPG.json", exportText());
  // The link leads to a valid export, so following it would give kNoon and not -1.
  ASSERT_EQ(::symlink(photo.c_str(), (dir / "link.json").c_str()), 0);
  // Nothing opens the pipe for writing, so a plain blocking open for reading would wait for ever
  // and hang the test instead of failing it.
  ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);
  dir.mkdir("folder.json");
  // Blanks after the closing brace are valid JSON, so this text parses at exactly
  // kMaxExportJsonBytes and the file one byte longer is refused for its size alone. The limit must
  // not be below the text's own size, or the subtraction wraps.
  const std::string padded = exportText() + std::string(fs::kMaxExportJsonBytes - exportText().size(), ' ');
  dir.write("largest.json", padded);
  dir.write("too-large.json", padded + " ");

  struct Case {
    std::string path;
    std::int64_t expected;
  };
  // The last path, taken as a C string, would end at its NUL and name the readable file, giving
  // kNoon.
  const Case cases[] = {
      {photo, kNoon},
      {dir / "largest.json", kNoon},
      {dir / "too-large.json", -1},
      {dir / "link.json", -1},
      {dir / "pipe.json", -1},
      {dir / "folder.json", -1},
      {dir / "missing.json", -1},
      {"", -1},
      {photo + std::string(1, '\0') + "x", -1},
  };
  for (const Case& c : cases) {
    std::int64_t t = -1;
    EXPECT_EQ(fs::exportTakenTime(c.path, t) ? t : -1, c.expected) << c.path;
  }
}

}  // namespace
}  // namespace orvella
