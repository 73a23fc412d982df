// SPDX-License-Identifier: MIT
#include <windows.h>

#include "byte_source.h"

namespace {

// Owns the handle it reads from. The handle shares the file for reading only: while the source
// is open, nobody can write to the file, rename it or delete it, so that a later reader of the
// same path, such as the system's own icon calls, reads the bytes this source has read.
class FileSource final : public ByteSource {
 public:
  FileSource(HANDLE file, std::uint64_t size) : file_(file), size_(size) {}
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  ~FileSource() override { CloseHandle(file_); }
  std::uint64_t Size() const override { return size_; }

 private:
  bool ReadInside(std::uint64_t offset, void* out, std::size_t count) const override {
    auto* to = static_cast<unsigned char*>(out);
    while (count > 0) {
      OVERLAPPED at{};
      at.Offset = static_cast<DWORD>(offset);
      at.OffsetHigh = static_cast<DWORD>(offset >> 32);
      const DWORD wanted = count > (1u << 30) ? (1u << 30) : static_cast<DWORD>(count);
      DWORD got = 0;
      if (!ReadFile(file_, to, wanted, &got, &at) || got == 0) return false;
      to += got;
      offset += got;
      count -= got;
    }
    return true;
  }

  HANDLE file_;
  std::uint64_t size_;
};

}  // namespace

std::unique_ptr<ByteSource> OpenRegularFile(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) return nullptr;
  // A directory cannot be opened this way at all; a device or a pipe can, and is refused.
  HANDLE file =
      CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    CloseHandle(file);
    return nullptr;
  }
  const std::uint64_t size = static_cast<std::uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
  return std::make_unique<FileSource>(file, size);
}
