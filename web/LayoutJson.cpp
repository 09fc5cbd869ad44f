// Writes the main window's layout table as JSON on standard output, for the
// build of the page: the page's controls, texts, places and tab order come
// from the very table the Windows program builds its window from, with which
// button runs which calculation and which control shows its result; each
// calculation's inputs from the core's table of calculations. The page, its style and its tests
// read these and name no control of their own accord.
#include "Calculations.h"
#include "MainWindowLayout.h"

#include <cstdio>
#include <string>
#include <string_view>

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

// Any value other than Label or Edit ends up as "button".
const char* KindName(stvor::layout::ControlKind kind) {
    switch (kind) {
    case stvor::layout::ControlKind::Label: return "label";
    case stvor::layout::ControlKind::Edit: return "edit";
    case stvor::layout::ControlKind::Button: break;
    }
    return "button";
}

// The control of the layout whose `field` (runs or shows) names the
// calculation, or nullptr.
const char* ControlFor(std::string_view calculation,
                       const char* stvor::layout::ControlLayout::*field) {
    for (const auto& row : stvor::layout::MainWindowControls()) {
        if (row.*field && calculation == row.*field) return row.name;
    }
    return nullptr;
}

// Each calculation of the core's table with the button that runs it, the
// control that shows its result and its inputs; empty when the layout and
// the table disagree on a button or a result, which is said on stderr.
std::string CalculationsJson() {
    std::string json = "[";
    bool firstRow = true;
    for (const auto& calculation : stvor::Calculations()) {
        const char* button = ControlFor(calculation.name, &stvor::layout::ControlLayout::runs);
        const char* shown = ControlFor(calculation.name, &stvor::layout::ControlLayout::shows);
        const char* result = stvor::ControlName(calculation.result);
        if (!button || !shown || std::string_view(shown) != result) {
            std::fprintf(stderr, "layout: no button or no result %s for the calculation %.*s\n",
                         result, static_cast<int>(calculation.name.size()),
                         calculation.name.data());
            return {};
        }
        if (!firstRow) json += ',';
        firstRow = false;
        json += "{\"name\":" + Quoted(calculation.name) + ",\"button\":" + Quoted(button) +
                ",\"result\":" + Quoted(result) + ",\"inputs\":[";
        bool first = true;
        for (const auto& input : calculation.inputs) {
            if (!first) json += ',';
            first = false;
            json += "{\"control\":" + Quoted(stvor::ControlName(input.control)) +
                    ",\"role\":" + Quoted(input.role) + "}";
        }
        json += "]}";
    }
    return json + "]";
}

} // namespace

int main() {
    const std::string calculations = CalculationsJson();
    if (calculations.empty()) return 1;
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
        json +=
            "{\"kind\":\"" + std::string(KindName(row.kind)) + "\",\"name\":" + Quoted(row.name) +
            ",\"text\":" + Quoted(row.text) + ",\"left\":" + std::to_string(row.left) +
            ",\"top\":" + std::to_string(row.top) + ",\"width\":" + std::to_string(row.width) +
            ",\"height\":" + std::to_string(row.height) +
            ",\"tabOrder\":" + std::to_string(row.tabOrder) + ",\"names\":" + Quoted(row.names) +
            ",\"runs\":" + Quoted(row.runs) + ",\"shows\":" + Quoted(row.shows) + "}";
    }
    json += "],\"calculations\":" + calculations + "}\n";
    std::fputs(json.c_str(), stdout);
    return 0;
}
