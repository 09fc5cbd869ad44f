/*
 * Places a copy of a program where a test wants it, if need be at a path of an exact length. The
 * target path is built first, its folders are made next, and only then is the file copied; the
 * finished path is measured once more before it is returned.
 */
#include "ProgramCopies.h"

#include "RunningStvor.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace e2e {

std::wstring copyOfProgram(const std::wstring& program, const char* caseName,
                           std::wstring_view relativePath, std::size_t fullLength) {
    const auto folder =
        std::filesystem::path(windowsPath(STVOR_E2E_WORK_DIR)) / L"copies" / caseName;
    auto target = folder;
    if (fullLength > 0) {
        // Each filler folder costs its name and one backslash.
        const std::size_t base = folder.wstring().size() + 1 + relativePath.size();
        if (fullLength < base + 2)
            throw std::runtime_error("the build tree's path is too long for this copy");
        // A filler takes at least two characters, so a remainder of 1 could not be filled. With
        // left = 102, a name of 100 would leave 1, so 99 is taken and 2 remain for a last folder
        // "d".
        for (std::size_t left = fullLength - base; left > 0;) {
            const std::size_t name = std::min<std::size_t>(left - 1, 100);
            const std::size_t take = left - name - 1 == 1 ? name - 1 : name; // never leave 1
            target /= std::wstring(take, L'd');
            left -= take + 1;
        }
    }
    target /= relativePath;
    std::filesystem::create_directories(target.parent_path());
    if (!CopyFileW(program.c_str(), target.c_str(), FALSE))
        throw std::runtime_error("cannot copy the program to " + narrow(target.wstring()));
    const std::wstring path = target.wstring();
    if (fullLength > 0 && path.size() != fullLength)
        throw std::runtime_error("the copy's path has " + std::to_string(path.size()) +
                                 " characters, not " + std::to_string(fullLength));
    return path;
}

} // namespace e2e
