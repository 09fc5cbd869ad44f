// Writes the main window's layout table as JSON on standard output, for the
// build of the page: the page's controls, texts, places and tab order come
// from the very table the Windows program builds its window from, and which
// button runs which calculation, with which inputs and which result control,
// from the table of calculations. The page, its style and its tests read
// these and name no control of their own accord.
#include "Calculations.h"
#include "MainWindowLayout.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string Quoted(std::string_view text) {
    std::string json = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            json += escape;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

std::string Quoted(const char* text) {
    return text ? Quoted(std::string_view(text)) : "null";
}

const char* KindName(stvor::layout::ControlKind kind) {
    switch (kind) {
    case stvor::layout::ControlKind::Label: return "label";
    case stvor::layout::ControlKind::Edit: return "edit";
    case stvor::layout::ControlKind::Button: break;
    }
    return "button";
}

// The window's buttons in the order it declares them: the calculations'
// table lists its rows in the same order, one per button.
std::vector<const char*> ButtonNames() {
    std::vector<const char*> names;
    for (const auto& row : stvor::layout::MainWindowControls()) {
        if (row.kind == stvor::layout::ControlKind::Button) names.push_back(row.name);
    }
    return names;
}

std::string CalculationsJson(const std::vector<const char*>& buttons) {
    std::string json = "[";
    std::size_t index = 0;
    for (const auto& calculation : stvor::Calculations()) {
        if (index) json += ',';
        json += "{\"name\":" + Quoted(calculation.name) + ",\"button\":" + Quoted(buttons[index]) +
                ",\"result\":" + Quoted(stvor::ControlName(calculation.result)) + ",\"inputs\":[";
        bool first = true;
        for (const auto& input : calculation.inputs) {
            if (!first) json += ',';
            first = false;
            json += "{\"control\":" + Quoted(stvor::ControlName(input.control)) +
                    ",\"role\":" + Quoted(input.role) + "}";
        }
        json += "]}";
        ++index;
    }
    return json + "]";
}

} // namespace

int main() {
    const auto buttons = ButtonNames();
    if (buttons.size() != stvor::Calculations().size()) {
        std::fprintf(stderr, "layout: %zu buttons for %zu calculations\n", buttons.size(),
                     stvor::Calculations().size());
        return 1;
    }
    const auto& window = stvor::layout::MainWindow();
    std::string json = "{\"caption\":" + Quoted(window.caption) +
                       ",\"width\":" + std::to_string(window.width) +
                       ",\"height\":" + std::to_string(window.height) +
                       ",\"fontFace\":" + Quoted(window.fontFace) +
                       ",\"fontHeight\":" + std::to_string(window.fontHeight) + ",\"controls\":[";
    bool first = true;
    for (const auto& row : stvor::layout::MainWindowControls()) {
        if (!first) json += ',';
        first = false;
        json += "{\"kind\":\"" + std::string(KindName(row.kind)) +
                "\",\"name\":" + Quoted(row.name) + ",\"text\":" + Quoted(row.text) +
                ",\"left\":" + std::to_string(row.left) + ",\"top\":" + std::to_string(row.top) +
                ",\"width\":" + std::to_string(row.width) +
                ",\"height\":" + std::to_string(row.height) +
                ",\"tabOrder\":" + std::to_string(row.tabOrder) +
                ",\"names\":" + Quoted(row.names) + "}";
    }
    json += "],\"calculations\":" + CalculationsJson(buttons) + "}\n";
    std::fputs(json.c_str(), stdout);
    return 0;
}
