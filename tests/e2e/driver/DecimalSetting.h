#pragma once
#include <windows.h>

#include <string>

namespace e2e {

// The user's decimal symbol, HKCU\Control Panel\International\sDecimal, which
// the regional settings write and every program's number texts follow.
std::wstring userDecimal();
void setUserDecimal(const std::wstring& mark);

// The system's notice that the regional settings changed, sent to every
// top-level window as the regional settings dialog does.
void announceRegionalChange();

// Makes a running process see a new decimal symbol. On Windows a change of
// the setting reaches every process at once; Wine keeps a copy per process
// taken at its first locale query, so the copy inside the program is updated
// by running SetLocaleInfoW in it, on a thread of its own.
void setDecimalInsideProcess(HANDLE process, DWORD processId, const std::wstring& mark);

// Sets the user's decimal symbol for the life of the object and puts the
// former one back afterwards, so the shared prefix is left as it was found.
class UserDecimalOverride {
public:
    explicit UserDecimalOverride(const std::wstring& mark);
    ~UserDecimalOverride();
    UserDecimalOverride(const UserDecimalOverride&) = delete;
    UserDecimalOverride& operator=(const UserDecimalOverride&) = delete;

private:
    std::wstring former_;
};

} // namespace e2e
