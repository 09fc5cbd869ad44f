// The DecimalMark follows the user's locale: read at start-up and again when
// the system announces changed settings to the application window.
#include "DecimalMark.h"
#include "LocaleDecimalMark.h"
#include "forms/Application.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

class DecimalMarkFromLocale : public ::testing::Test {
protected:
    void SetUp() override {
        char symbol[16] = {};
        GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol, sizeof symbol);
        saved = symbol;
        application.emplace(GetModuleHandleW(nullptr));
        application->OnSettingsChange = &RereadDecimalMark;
    }
    void TearDown() override {
        // The prefix is shared with other tests: leave its setting as found.
        SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved.c_str());
        application.reset();
        stvor::SetDecimalMark('.');
    }
    // Changes the user's decimal symbol, as the regional settings would, and
    // announces it as the system does.
    std::string AfterChangeTo(const char* symbol) {
        EXPECT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol));
        SendMessageW(application->Handle(), WM_WININICHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
        return std::string(stvor::DecimalMark());
    }

    std::string saved;
    std::optional<stvor::forms::Application> application;
};

TEST_F(DecimalMarkFromLocale, FollowsTheAnnouncedChange) {
    struct Case {
        const char* symbol;
        char mark;
    };
    const Case cases[] = {
        {",", ','},    {".", '.'}, {"?", '?'}, // any one character serves
        {",,", '.'},                           // two characters do not fit the buffer of two
        {"\xB7", '.'},                         // not a character of its own in the fields' UTF-8
        {",", ','},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AfterChangeTo(c.symbol), std::string(1, c.mark)) << c.symbol;
}

TEST_F(DecimalMarkFromLocale, IsReadAtStartUp) {
    ASSERT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, ","));
    stvor::SetDecimalMark('.');
    SetThreadLocale(LOCALE_USER_DEFAULT);
    ReadDecimalMark();
    EXPECT_EQ(stvor::DecimalMark(), ",");
}

} // namespace
