// What Windows shows of bluedot.exe before it runs, read from the real exe
// with the calls Explorer uses: the version information of its Properties,
// the icon at the sizes of a folder view and the taskbar, and the manifest
// Windows reads at start.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

const wchar_t* const kExe = BLUEDOT_EXE_PATH;

// A resource's bytes (empty when the exe has none by that name).
std::string resource(HMODULE exe, const wchar_t* type, const wchar_t* name) {
    HRSRC found = FindResourceW(exe, name, type);
    if (found == nullptr) return {};
    HGLOBAL loaded = LoadResource(exe, found);
    const char* bytes = static_cast<const char*>(LockResource(loaded));
    return bytes == nullptr ? std::string() : std::string(bytes, SizeofResource(exe, found));
}

class TheExe : public ::testing::Test {
protected:
    void SetUp() override {
        exe_ = LoadLibraryExW(kExe, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(exe_, nullptr) << "cannot open the exe (error " << GetLastError() << ")";
    }
    void TearDown() override {
        if (exe_ != nullptr) FreeLibrary(exe_);
    }
    HMODULE exe_ = nullptr;
};

std::string narrow(const std::wstring& wide) {
    std::string text;
    for (wchar_t c : wide) text += c < 0x80 ? static_cast<char>(c) : '?';
    return text;
}

// Properties, Details: the product, its version as the title shows it and
// as four numbers (1.20c: the letter c is the third), and the licence.
TEST_F(TheExe, ItsDetailsNameTheGameItsVersionAndLicence) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(kExe, &ignored);
    ASSERT_GT(size, 0u) << "no version information";
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(kExe, 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, (1u << 16) | 20u);
    EXPECT_EQ(fixed->dwFileVersionLS, 3u << 16);
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    // The strings of the one language the exe has, as Explorer looks them up.
    struct Translation {
        WORD language;
        WORD code_page;
    }* translation = nullptr;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                               &length));
    ASSERT_GE(length, sizeof *translation);
    wchar_t block[64];
    swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\", translation->language, translation->code_page);
    auto value = [&](const wchar_t* name) {
        wchar_t* text = nullptr;
        UINT characters = 0;
        if (!VerQueryValueW(info.data(), (std::wstring(block) + name).c_str(), reinterpret_cast<void**>(&text),
                            &characters) ||
            text == nullptr)
            return std::string("(none)");
        return narrow(text);
    };
    EXPECT_EQ(value(L"ProductName"), "Blue Dot Markdown");
    EXPECT_EQ(value(L"FileDescription"), "Blue Dot Markdown");
    EXPECT_EQ(value(L"ProductVersion"), "1.20c");
    EXPECT_EQ(value(L"FileVersion"), "1.20c");
    EXPECT_EQ(value(L"OriginalFilename"), "bluedot.exe");
    const std::string copyright = value(L"LegalCopyright");
    EXPECT_EQ(copyright.rfind("Copyright (C) 2026 The Blue Dot Markdown team", 0), 0u) << copyright;
    EXPECT_NE(copyright.find("MIT License"), std::string::npos) << copyright;
}

// The icon Explorer picks for each size is there and draws at that size.
TEST_F(TheExe, ItsIconComesAtTheSizesWindowsAsksFor) {
    const std::string group = resource(exe_, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, MAKEINTRESOURCEW(1));
    ASSERT_FALSE(group.empty()) << "no icon";
    for (int size : {16, 32, 48, 256}) {
        SCOPED_TRACE(size);
        std::string copy = group;
        const int id = LookupIconIdFromDirectoryEx(reinterpret_cast<PBYTE>(copy.data()), TRUE, size, size,
                                                   LR_DEFAULTCOLOR);
        ASSERT_GT(id, 0);
        std::string image = resource(exe_, MAKEINTRESOURCEW(3) /* RT_ICON */, MAKEINTRESOURCEW(id));
        ASSERT_FALSE(image.empty());
        HICON icon = CreateIconFromResourceEx(reinterpret_cast<PBYTE>(image.data()), static_cast<DWORD>(image.size()),
                                              TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR);
        ASSERT_NE(icon, nullptr);
        ICONINFO parts{};
        ASSERT_TRUE(GetIconInfo(icon, &parts));
        BITMAP colour{};
        GetObjectW(parts.hbmColor, sizeof colour, &colour);
        EXPECT_EQ(colour.bmWidth, size);
        EXPECT_EQ(colour.bmHeight, size);
        DeleteObject(parts.hbmColor);
        DeleteObject(parts.hbmMask);
        DestroyIcon(icon);
    }
}

// The manifest Windows reads at start: the rights of whoever starts it, the
// Windows versions it knows, long paths and UTF-8 for the narrow calls.
TEST_F(TheExe, ItsManifestAsksForWhatTheGameNeeds) {
    const std::string manifest = resource(exe_, MAKEINTRESOURCEW(24) /* RT_MANIFEST */, MAKEINTRESOURCEW(1));
    ASSERT_FALSE(manifest.empty()) << "no manifest";
    for (const char* part : {
             "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>",
             // Windows 10 and 11.
             "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",
             "<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true</longPathAware>",
             "<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8</activeCodePage>",
             "version=\"1.20.3.0\"",
         })
        EXPECT_NE(manifest.find(part), std::string::npos) << part << "\n" << manifest;
}

}  // namespace
