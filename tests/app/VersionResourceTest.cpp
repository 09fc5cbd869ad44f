// The version resource of the shipped programs, read back through the
// system's own version functions, as Explorer's Properties read it.
#include <windows.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A path of the build machine, as Wine shows it to a Windows program.
std::wstring WindowsPath(const char* hostPath) {
    // Wine maps the host's root directory to drive Z:, so "/b/Stvor.exe" becomes "Z:\b\Stvor.exe";
    // a path without a leading slash gets no drive.
    std::wstring path = hostPath[0] == '/' ? L"Z:" : L"";
    for (const char* c = hostPath; *c; ++c)
        path += *c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(*c));
    return path;
}

// Holds a file's raw version block and looks values up in it. An empty block means that reading
// failed, so Present must be checked before the lookups. Fixed returns a pointer into the block,
// valid only as long as this object; String returns a copy.
class VersionInfo {
public:
    explicit VersionInfo(const std::wstring& file) {
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
        if (size == 0) return;
        data_.resize(size);
        // The buffer already has its full size here, so it is emptied on failure; otherwise
        // Present would accept a block of zeros.
        if (!GetFileVersionInfoW(file.c_str(), 0, size, data_.data())) data_.clear();
    }
    bool Present() const { return !data_.empty(); }

    const VS_FIXEDFILEINFO* Fixed() const {
        void* value = nullptr;
        UINT length = 0;
        // The path "\" names the root of the block, where the fixed, language-independent part
        // lies.
        if (!VerQueryValueW(data_.data(), L"\\", &value, &length) ||
            length < sizeof(VS_FIXEDFILEINFO))
            return nullptr;
        return static_cast<const VS_FIXEDFILEINFO*>(value);
    }

    // A string of the block the translation table names first.
    std::wstring String(const wchar_t* name) const {
        void* value = nullptr;
        UINT length = 0;
        // One translation is two WORDs, language then code page, hence at least 4 bytes.
        if (!VerQueryValueW(data_.data(), L"\\VarFileInfo\\Translation", &value, &length) ||
            length < 4)
            return L"<no translation>";
        const auto* translation = static_cast<const WORD*>(value);
        wchar_t query[64];
        // Strings are filed under both numbers as four hex digits each: 0x0409 and 0x04B0 give
        // "\StringFileInfo\040904B0\ProductName". The part before the name takes 25 characters,
        // which leaves room for a name of 38 and the terminator.
        swprintf(query, 64, L"\\StringFileInfo\\%04X%04X\\%ls", translation[0], translation[1],
                 name);
        if (!VerQueryValueW(data_.data(), query, &value, &length)) return L"<missing>";
        return static_cast<const wchar_t*>(value);
    }

private:
    std::vector<unsigned char> data_;
};

// Widens byte by byte without decoding, so it suits ASCII text only.
std::wstring Wide(const char* ascii) {
    std::wstring text;
    for (const char* c = ascii; *c; ++c)
        text += static_cast<wchar_t>(*c);
    return text;
}

TEST(VersionResource, OfEachShippedProgram) {
    const struct {
        const char* path;
        const wchar_t* fileName;
        const wchar_t* description;
    } programs[] = {
        {STVOR_EXE, L"Stvor.exe",
         L"\u0420\u0430\u0441\u0447\u0435\u0442 \u0441\u0442\u0432\u043E\u0440\u0430: "}, // "Расчет
                                                                                          // створа:
                                                                                          // "
        {STVOR_CLI_EXE, L"stvor-cli.exe", L"Stvor command line"},
    };
    const std::wstring version = Wide(STVOR_VERSION);
    for (const auto& program : programs) {
        SCOPED_TRACE(program.path);
        const VersionInfo info(WindowsPath(program.path));
        ASSERT_TRUE(info.Present()) << "no version resource";
        const VS_FIXEDFILEINFO* fixed = info.Fixed();
        ASSERT_NE(fixed, nullptr);
        EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
        // Each DWORD packs two 16-bit parts, the more significant one on top: version 1.2.3 gives
        // 0x00010002 and 0x00030000, the fourth part being zero.
        const DWORD high = STVOR_VERSION_MAJOR << 16 | STVOR_VERSION_MINOR;
        const DWORD low = STVOR_VERSION_PATCH << 16;
        EXPECT_EQ(fixed->dwFileVersionMS, high);
        EXPECT_EQ(fixed->dwFileVersionLS, low);
        EXPECT_EQ(fixed->dwProductVersionMS, high);
        EXPECT_EQ(fixed->dwProductVersionLS, low);
        EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
        EXPECT_EQ(info.String(L"ProductName"), L"Stvor");
        EXPECT_EQ(info.String(L"ProductVersion"), version);
        EXPECT_EQ(info.String(L"FileVersion"), version);
        EXPECT_EQ(info.String(L"OriginalFilename"), program.fileName);
        // Searching backwards from position 0 can match only at the start, so this tests a prefix
        // and lets the description go on after it.
        EXPECT_EQ(info.String(L"FileDescription").rfind(program.description, 0), 0u)
            << "FileDescription starts otherwise";
    }
}

} // namespace
