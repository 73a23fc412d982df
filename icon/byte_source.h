// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

// Where the icon extractor's bytes come from: a file, read piece by piece, or a buffer in memory.
// A read either fills all count bytes from inside Size() or fails; nothing outside is ever touched.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint64_t Size() const = 0;

  // Written so that no sum can wrap, whatever offset and count are.
  bool Fits(std::uint64_t offset, std::uint64_t count) const { return count <= Size() && offset <= Size() - count; }

  bool Read(std::uint64_t offset, void* out, std::size_t count) const {
    if (!Fits(offset, count)) return false;
    return count == 0 || ReadInside(offset, out, count);
  }

 private:
  virtual bool ReadInside(std::uint64_t offset, void* out, std::size_t count) const = 0;
};

class MemorySource final : public ByteSource {
 public:
  MemorySource(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
  std::uint64_t Size() const override { return size_; }

 private:
  bool ReadInside(std::uint64_t offset, void* out, std::size_t count) const override {
    std::memcpy(out, data_ + offset, count);
    return true;
  }

  const unsigned char* data_;
  std::size_t size_;
};

// Where a part of a file lies, as checked against the file's size.
struct ByteRange {
  std::uint64_t Offset;
  std::uint64_t Size;
};

// A range of another source, seen as a source of its own: an .ico inside an ELF section.
class Slice final : public ByteSource {
 public:
  // The caller has checked that the range fits the source.
  Slice(const ByteSource& source, std::uint64_t start, std::uint64_t size)
      : source_(source), start_(start), size_(size) {}
  std::uint64_t Size() const override { return size_; }

 private:
  bool ReadInside(std::uint64_t offset, void* out, std::size_t count) const override {
    return source_.Read(start_ + offset, out, count);
  }

  const ByteSource& source_;
  std::uint64_t start_;
  std::uint64_t size_;
};

// A regular file opened for reading, or null for anything else (no entry of that name, a
// directory, a device, a FIFO, an unreadable file, a name with a zero byte in it). The file is
// read piece by piece, not mapped: a file that shrinks while it is read gives a short read, not a
// fault. On Linux (regular_file_posix.cpp) a FIFO or a device is never opened at all, since opening
// either can block or have effects of its own. On Windows (regular_file_windows.cpp) the file
// stays shared for reading only while the source lives: nobody can change, rename or delete it.
std::unique_ptr<ByteSource> OpenRegularFile(const std::string& path);

// Unsigned integers of 1 to 8 bytes in either byte order, as the file formats store them.
inline std::uint64_t Unsigned(const unsigned char* p, std::size_t width, bool bigEndian) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < width; ++i) value = value << 8 | p[bigEndian ? i : width - 1 - i];
  return value;
}

inline std::uint32_t Le16(const unsigned char* p) { return static_cast<std::uint32_t>(Unsigned(p, 2, false)); }
inline std::uint32_t Le32(const unsigned char* p) { return static_cast<std::uint32_t>(Unsigned(p, 4, false)); }
inline std::uint32_t Be32(const unsigned char* p) { return static_cast<std::uint32_t>(Unsigned(p, 4, true)); }

// The conversion to a signed type is modular since C++20, so 0xFFFFFFFF is -1.
inline std::int64_t LeSigned32(const unsigned char* p) { return static_cast<std::int32_t>(Le32(p)); }
