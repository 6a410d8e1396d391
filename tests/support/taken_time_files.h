// Photos and movies made for a test, with the dates a camera would write.
// exiv2 writes the Exif tags into JPEG, PNG and WebP and encodes TIFF; the
// box structure of movies, HEIF and CR3 is laid out here byte by byte.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exiv2/exif.hpp>
#include <exiv2/image.hpp>
#include <exiv2/jpgimage.hpp>
#include <exiv2/pngimage.hpp>
#include <exiv2/webpimage.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace orvella::test {

// Exif keys and values, e.g. {"Exif.Photo.DateTimeOriginal", "2014:03:05 14:07:09"}.
using ExifTags = std::vector<std::pair<std::string, std::string>>;

// Seconds since 1904-01-01 UTC, as movie headers count.
constexpr std::uint64_t movieTime(std::int64_t unixSeconds) {
  return static_cast<std::uint64_t>(unixSeconds + 2082844800);
}

inline Exiv2::ExifData exifData(const ExifTags& tags) {
  Exiv2::ExifData data;
  for (const auto& [key, value] : tags) data[key] = value;
  return data;
}

// Writes `bytes` at the start of a new file of `size` bytes (a sparse hole
// after them when larger), then `tail` at `tailAt`.
inline void writeFileAt(const std::string& path, const std::string& bytes, std::uint64_t size = 0,
                        const std::string& tail = {}, std::uint64_t tailAt = 0) {
  // A new file rather than a truncated one: ext4 flushes a file cut to zero
  // when it is closed, which makes a test writing thousands of them crawl.
  ::unlink(path.c_str());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot create " + path);
  bool ok = ::pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
  if (size > bytes.size()) ok = ok && ::ftruncate(fd, static_cast<off_t>(size)) == 0;
  if (!tail.empty()) {
    ok = ok && ::pwrite(fd, tail.data(), tail.size(), static_cast<off_t>(tailAt)) ==
                   static_cast<ssize_t>(tail.size());
  }
  ::close(fd);
  if (!ok) throw std::runtime_error("cannot write " + path);
}

// The Exif tags as a little-endian TIFF file: IFD0 and its Exif IFD, no
// picture. Raw formats built on TIFF (CR2, NEF, ARW, DNG, PEF, ...) are such
// a file with a maker's pictures added.
inline std::string tiffBytes(const ExifTags& tags, Exiv2::ByteOrder order = Exiv2::littleEndian) {
  Exiv2::Blob blob;
  Exiv2::ExifParser::encode(blob, order, exifData(tags));
  return std::string(blob.begin(), blob.end());
}

inline void writeTiff(const std::string& path, const ExifTags& tags) { writeFileAt(path, tiffBytes(tags)); }

// Olympus ORF and Panasonic RW2 are TIFF with their own magic number.
inline void writeOrf(const std::string& path, const ExifTags& tags) {
  std::string bytes = tiffBytes(tags);
  bytes[2] = 'R';
  bytes[3] = 'O';
  writeFileAt(path, bytes);
}
inline void writeRw2(const std::string& path, const ExifTags& tags) {
  std::string bytes = tiffBytes(tags);
  bytes[2] = 0x55;
  bytes[3] = 0;
  writeFileAt(path, bytes);
}

inline void writeMetadata(const std::string& path, const ExifTags& tags) {
  auto image = Exiv2::ImageFactory::open(path, false);
  image->readMetadata();
  image->setExifData(exifData(tags));
  image->writeMetadata();
}

// exiv2's own blank 1x1 JPEG and PNG, then the tags.
inline void writeJpeg(const std::string& path, const ExifTags& tags) {
  Exiv2::ImageFactory::create(Exiv2::ImageType::jpeg, path);
  writeMetadata(path, tags);
}
inline void writePng(const std::string& path, const ExifTags& tags) {
  Exiv2::ImageFactory::create(Exiv2::ImageType::png, path);
  writeMetadata(path, tags);
}

inline void putLe32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void putBe16(std::string& s, std::uint32_t v) {
  s += static_cast<char>((v >> 8) & 0xFF);
  s += static_cast<char>(v & 0xFF);
}
inline void putBe32(std::string& s, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void putBe64(std::string& s, std::uint64_t v) {
  for (int i = 7; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A lossless WebP of 1x1 pixel: the RIFF chunk layout and the VP8L header
// (signature 0x2F, then width-1 and height-1 in 14 bits each, all zero).
// exiv2 reads the size from that header when it adds the Exif chunk.
inline void writeWebp(const std::string& path, const ExifTags& tags) {
  std::string vp8l = "\x2F";
  vp8l += std::string(7, '\0');
  std::string file = "RIFF";
  putLe32(file, static_cast<std::uint32_t>(4 + 8 + vp8l.size()));
  file += "WEBPVP8L";
  putLe32(file, static_cast<std::uint32_t>(vp8l.size()));
  file += vp8l;
  writeFileAt(path, file);
  writeMetadata(path, tags);
}

// An ISO base media box: 32-bit size, type, content.
inline std::string box(const std::string& type, const std::string& content) {
  std::string b;
  putBe32(b, static_cast<std::uint32_t>(8 + content.size()));
  return b + type + content;
}
inline std::string fullBox(const std::string& type, int version, const std::string& content) {
  std::string head(4, '\0');
  head[0] = static_cast<char>(version);
  return box(type, head + content);
}
// A media data box header declaring `size` bytes in the 64-bit form.
inline std::string bigMdatHeader(std::uint64_t size) {
  std::string b;
  putBe32(b, 1);
  b += "mdat";
  putBe64(b, size);
  return b;
}

// A still image in HEIF (HEIC, AVIF): the file-type box, a meta box whose
// item list names one "Exif" item and whose location table points into the
// media data box that follows, holding that item. `mdatSize` pads the media
// data with a sparse hole, as the coded picture would fill it.
inline void writeHeif(const std::string& path, const ExifTags& tags, const std::string& brand = "heic",
                      std::uint64_t mdatSize = 0) {
  // The Exif item: the offset of the TIFF header after "Exif\0\0", then both.
  std::string exif;
  putBe32(exif, 6);
  exif += std::string("Exif\0\0", 6) + tiffBytes(tags, Exiv2::bigEndian);

  const std::string ftyp = box("ftyp", brand + std::string(4, '\0') + "mif1" + brand);
  const std::string hdlr = fullBox("hdlr", 0, std::string(4, '\0') + "pict" + std::string(12, '\0') + '\0');
  std::string infe;
  putBe16(infe, 1);  // item id
  putBe16(infe, 0);  // protection index
  infe += std::string("Exif") + '\0';
  std::string iinf;
  putBe16(iinf, 1);
  iinf += fullBox("infe", 2, infe);
  auto meta = [&](std::uint32_t exifAt) {
    std::string iloc;
    iloc += '\x44';  // 4-byte offsets and lengths
    iloc += '\0';    // no base offset
    putBe16(iloc, 1);
    putBe16(iloc, 1);  // item id
    putBe16(iloc, 0);  // in this file
    putBe16(iloc, 1);  // one extent
    putBe32(iloc, exifAt);
    putBe32(iloc, static_cast<std::uint32_t>(exif.size()));
    return fullBox("meta", 0, hdlr + fullBox("iinf", 0, iinf) + fullBox("iloc", 0, iloc));
  };
  const std::size_t headSize = ftyp.size() + meta(0).size();
  const std::string head = ftyp + meta(static_cast<std::uint32_t>(headSize + 16));
  const std::uint64_t mdat = std::max<std::uint64_t>(mdatSize, 16 + exif.size());
  writeFileAt(path, head + bigMdatHeader(mdat) + exif, head.size() + mdat);
}

// A Canon CR3: the file-type box "crx ", a movie box holding Canon's uuid
// box with CMT1 (IFD0 as a TIFF) and CMT2 (the Exif IFD as a TIFF of its
// own), and a media data box with a sparse hole for the pictures.
inline void writeCr3(const std::string& path, const ExifTags& ifd0, const ExifTags& exifIfd,
                     std::uint64_t mdatSize = 0) {
  static const char kCanonUuid[] = "\x85\xC0\xB6\x87\x82\x0F\x11\xE0\x81\x11\xF4\xCE\x46\x2B\x6A\x48";
  // In CMT2 the Exif tags stand in the first IFD.
  ExifTags cmt2;
  for (const auto& [key, value] : exifIfd) {
    char name[32];
    std::snprintf(name, sizeof name, "Exif.Image.0x%04x", Exiv2::ExifKey(key).tag());
    cmt2.emplace_back(name, value);
  }
  std::string ftyp = box("ftyp", std::string("crx ") + std::string(3, '\0') + '\1' + "crx isom");
  const std::string uuid =
      box("uuid", std::string(kCanonUuid, 16) + box("CMT1", tiffBytes(ifd0)) + box("CMT2", tiffBytes(cmt2)));
  const std::string head = ftyp + box("moov", uuid);
  const std::uint64_t mdat = std::max<std::uint64_t>(mdatSize, 16);
  writeFileAt(path, head + bigMdatHeader(mdat), head.size() + mdat);
}

// A movie header box: version 0 holds 32-bit times, version 1 64-bit ones.
inline std::string mvhd(int version, std::uint64_t created) {
  std::string c;
  if (version == 1) {
    putBe64(c, created);
    putBe64(c, created);  // modified
    putBe32(c, 1000);     // time scale
    putBe64(c, 5000);     // duration
  } else {
    putBe32(c, static_cast<std::uint32_t>(created));
    putBe32(c, static_cast<std::uint32_t>(created));
    putBe32(c, 1000);
    putBe32(c, 5000);
  }
  putBe32(c, 0x00010000);  // rate 1.0
  putBe16(c, 0x0100);      // volume 1.0
  c += std::string(10, '\0');
  for (std::uint32_t m : {0x10000u, 0u, 0u, 0u, 0x10000u, 0u, 0u, 0u, 0x40000000u}) putBe32(c, m);
  c += std::string(24, '\0');
  putBe32(c, 2);  // next track id
  return fullBox("mvhd", version, c);
}

struct MovieLayout {
  std::string brand = "isom";   // "qt  " for QuickTime, "3gp4" for 3GP
  int version = 0;              // of the movie header
  bool movieFirst = false;      // movie box before the media data, as for streaming
  std::uint64_t mdatSize = 64;  // bytes the media data box declares (64-bit size), a sparse hole
};

// ftyp, then the movie box (a user data box before its header, as cameras
// write) and the media data box in either order.
inline void writeMovie(const std::string& path, std::uint64_t created, const MovieLayout& layout = {}) {
  const std::string ftyp = box("ftyp", layout.brand + std::string(4, '\0') + layout.brand + "mp41");
  const std::string moov = box("moov", box("udta", box("\xA9too", "test")) + mvhd(layout.version, created));
  if (layout.movieFirst) {
    const std::string head = ftyp + moov + bigMdatHeader(layout.mdatSize);
    writeFileAt(path, head, ftyp.size() + moov.size() + layout.mdatSize);
  } else {
    const std::string head = ftyp + bigMdatHeader(layout.mdatSize);
    writeFileAt(path, head, 0, moov, ftyp.size() + layout.mdatSize);
  }
}

}  // namespace orvella::test
