// SPDX-License-Identifier: MIT
#include "byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Owns the descriptor it reads from.
class FileSource final : public ByteSource {
 public:
  FileSource(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  ~FileSource() override { close(fd_); }
  std::uint64_t Size() const override { return size_; }

 private:
  bool ReadInside(std::uint64_t offset, void* out, std::size_t count) const override {
    auto* to = static_cast<unsigned char*>(out);
    while (count > 0) {
      const ssize_t got = pread(fd_, to, count, static_cast<off_t>(offset));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      to += got;
      offset += static_cast<std::uint64_t>(got);
      count -= static_cast<std::size_t>(got);
    }
    return true;
  }

  int fd_;
  std::uint64_t size_;
};

}  // namespace

std::unique_ptr<ByteSource> OpenRegularFile(const std::string& path) {
  // A name with a zero byte in it cannot be passed on whole, so it names no file.
  if (path.empty() || path.find('\0') != std::string::npos) return nullptr;

  // Looked at before opening, so that a FIFO or a device is never opened.
  struct stat entry {};
  if (stat(path.c_str(), &entry) != 0 || !S_ISREG(entry.st_mode)) return nullptr;

  // O_NONBLOCK also keeps open from waiting, should the entry have become a FIFO since, or should
  // another process hold a lease on the file. The descriptor's own fstat is what counts.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return nullptr;
  if (fstat(fd, &entry) != 0 || !S_ISREG(entry.st_mode) || entry.st_size < 0) {
    close(fd);
    return nullptr;
  }
  return std::make_unique<FileSource>(fd, static_cast<std::uint64_t>(entry.st_size));
}
