// SPDX-License-Identifier: MIT
#pragma once

// Inside the Win32 backend and its tests: the program's texts are UTF-8, the system's UTF-16.

#include <windows.h>

#include <string>
#include <string_view>

// Converts in two calls: the first, given no buffer, returns how many UTF-16 units the text needs,
// and the second writes them into a string of exactly that length.
inline std::wstring Wide(std::string_view text) {
  // An empty view returns at once, since the conversion call treats a length of zero as an error.
  if (text.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

// Mirrors Wide: it measures the UTF-8 bytes first, then fills a string of that size.
inline std::string Narrow(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), length, nullptr, nullptr);
  return text;
}
