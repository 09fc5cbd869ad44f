#include "AppTitle.h"

#include <windows.h>

namespace stvor::forms {

std::string TitleFromFileName(std::string fileName) {
    if (const auto slash = fileName.rfind('\\'); slash != std::string::npos)
        fileName.erase(0, slash + 1);
    if (const auto dot = fileName.find('.'); dot != std::string::npos) fileName.erase(dot);
    if (fileName.size() > 1)
        CharLowerBuffA(fileName.data() + 1, static_cast<DWORD>(fileName.size() - 1));
    return fileName;
}

std::string ExecutableTitle() {
    char path[256] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    path[sizeof path - 1] = '\0';
    OemToCharA(path, path);
    return TitleFromFileName(path);
}

} // namespace stvor::forms
