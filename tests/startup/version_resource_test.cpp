// Reads the version block back from a built executable as Windows does (the
// file's properties in Explorer): the version API on the file's version
// resource, and the program's icon resource beside it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"
#include "icon_image.h"
#include "resource_ids.h"
#include "version_fields.h"

namespace {

// The resource types, in the form the wide functions take.
const LPCWSTR kVersionType = MAKEINTRESOURCEW(16);    // RT_VERSION
const LPCWSTR kIconType = MAKEINTRESOURCEW(3);        // RT_ICON
const LPCWSTR kIconGroupType = MAKEINTRESOURCEW(14);  // RT_GROUP_ICON

// The buffer starts zeroed, so an unset variable gives an empty path.
std::wstring Executable() {
  wchar_t path[MAX_PATH * 4] = {};
  GetEnvironmentVariableW(L"TORVANE_VERSION_EXE", path, MAX_PATH * 4);
  return path;
}

// Converts one UTF-16 unit at a time, which needs text without surrogate pairs; the values in
// kFields have none. It stops at the first NUL because the length VerQueryValueW reports for a
// string counts its terminator, which would otherwise end up in the result.
std::string Utf8(const wchar_t* text, std::size_t length) {
  std::string narrow;
  for (std::size_t i = 0; i < length && text[i] != L'\0'; ++i) {
    char buffer[8];
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, text + i, 1, buffer, sizeof buffer, nullptr, nullptr);
    narrow.append(buffer, static_cast<std::size_t>(n > 0 ? n : 0));
  }
  return narrow;
}

// Pads with zeros to at least the given digits, to match the spelling in kFields: Hex(0x804, 4) is
// "0x0804" and Hex(1, 1) is "0x1".
std::string Hex(unsigned value, int digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%0*X", digits, value);
  return buffer;
}

std::string Dotted(DWORD high, DWORD low) {
  return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." +
         std::to_string(HIWORD(low)) + "." + std::to_string(LOWORD(low));
}

// The languages a resource of that type and name carries in the file.
std::vector<WORD> ResourceLanguages(HMODULE module, LPCWSTR type, LPCWSTR name) {
  std::vector<WORD> languages;
  EnumResourceLanguagesW(
      module, type, name,
      [](HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR found) -> BOOL {
        // The callback captures nothing, as a plain function pointer requires, so the vector's
        // address travels through the LONG_PTR argument. Returning TRUE keeps the enumeration
        // going, so that a second language would be found too.
        reinterpret_cast<std::vector<WORD>*>(found)->push_back(language);
        return TRUE;
      },
      reinterpret_cast<LONG_PTR>(&languages));
  return languages;
}

// The version information as GetFileVersionInfoW hands it over.
class VersionInfo {
 public:
  // Reads the whole block once. Either call failing leaves data_ empty, which makes every Query
  // false and so turns the fields read through it into "absent" rather than stopping the test.
  explicit VersionInfo(const std::wstring& file) : file_(file) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    if (size == 0) return;
    data_.resize(size);
    if (!GetFileVersionInfoW(file.c_str(), 0, size, data_.data())) data_.clear();
  }

  bool Query(const std::wstring& path, void** value, UINT* length) const {
    // On success value points into data_, so it must not be used after this object is gone.
    return !data_.empty() && VerQueryValueW(data_.data(), path.c_str(), value, length) != FALSE;
  }

  // One field as the ELF section of the Linux build spells it; "absent"
  // when the resource lacks it. LANGUAGE is the resource's own language.
  std::string Field(const std::string& key) const {
    // The resource's language is kept in the file's resource directory and not in the version
    // data, so it takes a separate lookup.
    if (key == "LANGUAGE") return Language();
    const std::string strings = "StringFileInfo.";
    if (key.compare(0, strings.size(), strings) == 0) {
      const std::string name = key.substr(strings.size());
      // These three are no strings of the table but describe it; they are worked out from the
      // translation pair.
      if (name == "Block" || name == "Language" || name == "CodePage") return Translation(name);
      void* value = nullptr;
      UINT length = 0;
      // Widening char by char is enough because the key names are plain ASCII. The table name in
      // the path is fixed, so strings stored under another language or code page come back
      // "absent".
      const std::wstring path =
          L"\\StringFileInfo\\080404B0\\" + std::wstring(name.begin(), name.end());
      if (!Query(path, &value, &length)) return "absent";
      return Utf8(static_cast<const wchar_t*>(value), length);
    }
    void* value = nullptr;
    UINT length = 0;
    // The root path gives the fixed numeric part of the block; the length is checked before it is
    // read as that structure.
    if (!Query(L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) return "absent";
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    if (fixed->dwSignature != 0xFEEF04BD) return "bad signature";
    if (key == "FILEVERSION") return Dotted(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
    if (key == "PRODUCTVERSION")
      return Dotted(fixed->dwProductVersionMS, fixed->dwProductVersionLS);
    if (key == "FILEFLAGSMASK") return Hex(fixed->dwFileFlagsMask, 2);
    if (key == "FILEFLAGS") return Hex(fixed->dwFileFlags, 1);
    if (key == "FILEOS") return Hex(fixed->dwFileOS, 1);
    if (key == "FILETYPE") return Hex(fixed->dwFileType, 1);
    return "unknown key";
  }

  // The one string table's language and code page, from the translation list.
  std::string Translation(const std::string& what) const {
    void* value = nullptr;
    UINT length = 0;
    // One language and code page pair is two WORDs, 4 bytes. A list with a second pair has length
    // 8 and is reported as "absent", so this also holds the resource to one translation.
    if (!Query(L"\\VarFileInfo\\Translation", &value, &length) || length != 4) return "absent";
    const auto* pair = static_cast<const WORD*>(value);
    if (what == "Language") return Hex(pair[0], 4);
    if (what == "CodePage") return std::to_string(pair[1]);
    char block[16];
    // The string table's name is both numbers in hex, four digits each: 0x0804 and 1200, which is
    // 0x04B0, give "080404B0".
    std::snprintf(block, sizeof block, "%04X%04X", pair[0], pair[1]);
    return block;
  }

 private:
  std::string Language() const {
    // Loaded as data, the executable is mapped without running its code, which is all that
    // resource lookups need.
    HMODULE module = LoadLibraryExW(file_.c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) return "absent";
    const std::vector<WORD> languages =
        ResourceLanguages(module, kVersionType, MAKEINTRESOURCEW(1));
    FreeLibrary(module);
    // None or several languages give a text that equals no expected value, so the row fails with a
    // readable reason.
    return languages.size() == 1 ? Hex(languages[0], 4) : "not one language";
  }

  std::wstring file_;
  std::vector<unsigned char> data_;
};

class VersionField : public testing::TestWithParam<Field> {};

TEST_P(VersionField, PresentWithItsValue) {
  EXPECT_EQ(GetParam().value, VersionInfo(Executable()).Field(GetParam().key));
}

INSTANTIATE_TEST_SUITE_P(Fields, VersionField, testing::ValuesIn(kFields), CaseName());

class ResourceFile : public testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryExW(Executable().c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    // A fatal failure in SetUp makes the test body be skipped, so the tests can use module_
    // unchecked. TearDown still runs, hence its own null check.
    ASSERT_NE(nullptr, module_);
  }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
  }
  // A resource's bytes in the file, in its one language.
  std::vector<unsigned char> Bytes(LPCWSTR type, LPCWSTR name) const {
    HRSRC found = FindResourceW(module_, name, type);
    if (!found) return {};
    const auto* bytes =
        static_cast<const unsigned char*>(LockResource(LoadResource(module_, found)));
    // Copied because the locked bytes belong to the mapped module and end with FreeLibrary.
    return std::vector<unsigned char>(bytes, bytes + SizeofResource(module_, found));
  }
  HMODULE module_ = nullptr;
};

using ProgramIcon = ResourceFile;

#pragma pack(push, 2)
// Packed to 2 bytes, an entry takes 14 bytes, as in the file. Default alignment would pad it to
// 16, and both the directory's size check and the offsets of later entries would be wrong.
struct IconDirEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

// The colour index of each pixel of a 16-colour icon image, top row first,
// or -1 where its mask makes it transparent.
std::vector<int> Pixels(const std::vector<unsigned char>& image, int size) {
  BITMAPINFOHEADER header;
  std::memcpy(&header, image.data(), sizeof header);
  // The layout is header, 16 palette entries of 4 bytes, colour rows, then mask rows, each row
  // padded to a multiple of 4 bytes. For size 32 with a 40-byte header, colours start at 104, a
  // colour row is 16 bytes, a mask row is 4, and the mask starts at 104 + 16 * 32 = 616.
  const std::size_t colours = header.biSize + 16 * 4;
  const std::size_t colourRow = ((static_cast<std::size_t>(size) * 4 + 31) / 32) * 4;
  const std::size_t maskRow = ((static_cast<std::size_t>(size) + 31) / 32) * 4;
  const std::size_t mask = colours + colourRow * static_cast<std::size_t>(size);
  std::vector<int> pixels;
  // The rows are stored bottom first, so going from the last to the first puts the top row first.
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; ++x) {
      const std::size_t row = static_cast<std::size_t>(y);
      const std::size_t column = static_cast<std::size_t>(x);
      // The leftmost pixel is the highest bit of its mask byte: column 10 is bit 0x20 of byte 1.
      const bool clear = image[mask + row * maskRow + column / 8] & (0x80 >> (column % 8));
      const unsigned char pair = image[colours + row * colourRow + column / 2];
      // Two pixels share a byte, the even column in the high half: 0x3C is colour 3, then 12.
      pixels.push_back(clear ? -1 : (column % 2 ? pair & 0x0F : pair >> 4));
    }
  }
  return pixels;
}

// The same list from the drawn rows, in the same order, so the two can be compared directly: '.'
// is transparent, '7' is 7 and 'c' is 12.
std::vector<int> Pixels(const IconImage& image) {
  std::vector<int> pixels;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const char c = image.rows[y][x];
      pixels.push_back(c == '.' ? -1 : (c <= '9' ? c - '0' : c - 'a' + 10));
    }
  }
  return pixels;
}

TEST_F(ProgramIcon, IsTheIconGroupOfTheResourcesInChinesePrc) {
  const IconGroup* group = FindIconGroup(IDI_APP);
  ASSERT_NE(nullptr, group);
  const LPCWSTR name = MAKEINTRESOURCEW(IDI_APP);
  EXPECT_EQ(std::vector<WORD>{0x0804}, ResourceLanguages(module_, kIconGroupType, name));
  const std::vector<unsigned char> directory = Bytes(kIconGroupType, name);
  ASSERT_GE(directory.size(), 6u);
  // The count is the third little-endian WORD of the 6-byte directory header, after which the
  // entries follow.
  const std::size_t count = directory[4] | directory[5] << 8;
  ASSERT_EQ(group->imageCount, count);
  ASSERT_EQ(6 + count * sizeof(IconDirEntry), directory.size());
  for (std::size_t i = 0; i < count; ++i) {
    IconDirEntry entry;
    // Copied out because an entry at offset 6 + 14 * i need not be aligned for its DWORD.
    std::memcpy(&entry, directory.data() + 6 + i * sizeof entry, sizeof entry);
    const IconImage& expected = group->images[i];
    SCOPED_TRACE(expected.width);
    EXPECT_EQ(expected.width, entry.width);
    EXPECT_EQ(expected.height, entry.height);
    EXPECT_EQ(16, entry.colours);
    EXPECT_EQ(4, entry.bitCount);
    const std::vector<unsigned char> image = Bytes(kIconType, MAKEINTRESOURCEW(entry.id));
    // Fatal on purpose: a missing image comes back empty, and Pixels reads the bytes without
    // checking their number.
    ASSERT_EQ(entry.bytes, image.size());
    EXPECT_EQ(Pixels(expected), Pixels(image, expected.width));
  }
}

}  // namespace
