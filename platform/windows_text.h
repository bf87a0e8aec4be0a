// windows_text.h -- UTF-8 strings and the wide strings of Windows's
// calls, for the Windows halves of the machine and the host programs.
// Not for the game: only the Windows files of platform/ and backends/
// include this header.

#pragma once

#include <string>
#include <windows.h>

// The wide form of UTF-8 text; "" for text that is not UTF-8.
inline std::wstring windows_wide(const std::string &text)
{
    int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                (int)text.size(), nullptr, 0);
    std::wstring w(n > 0 ? (size_t)n : 0, L'\0');
    if (n > 0)
    {
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                            (int)text.size(), w.data(), n);
    }
    return w;
}

// The UTF-8 form of a wide string that ends in 0.
inline std::string windows_utf8(const wchar_t *text)
{
    int n =
        WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string s(n > 1 ? (size_t)n - 1 : 0, '\0');
    if (n > 1)
    {
        WideCharToMultiByte(CP_UTF8, 0, text, -1, s.data(), n, nullptr,
                            nullptr);
    }
    return s;
}
