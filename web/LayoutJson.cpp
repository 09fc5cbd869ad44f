// Writes the main window's layout table as JSON on standard output, for the
// build of the page: the page's controls, texts, places and tab order come
// from the very table the Windows program builds its window from.
#include "MainWindowLayout.h"

#include <cstdio>
#include <string>

namespace {

// A null pointer becomes the bare word null, while an empty text becomes a pair of quotes, so a
// reader can tell them apart. Bytes from 0x20 up, other than the quote and backslash, are copied
// unchanged, so the output is UTF-8 only if the texts are.
std::string Quoted(const char* text) {
    if (!text) return "null";
    std::string json = "\"";
    for (const char* c = text; *c; ++c) {
        // Where plain char is signed, a byte such as 0xC3 would be negative and pass the test
        // below 0x20, breaking multi-byte characters.
        const auto byte = static_cast<unsigned char>(*c);
        if (*c == '"' || *c == '\\') {
            json += '\\';
            json += *c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            json += escape;
        } else {
            json += *c;
        }
    }
    return json + "\"";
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

} // namespace

int main() {
    const auto& window = stvor::layout::MainWindow();
    std::string json = "{\"caption\":" + Quoted(window.caption) +
                       ",\"width\":" + std::to_string(window.width) +
                       ",\"height\":" + std::to_string(window.height) +
                       ",\"fontFace\":" + Quoted(window.fontFace) +
                       ",\"fontHeight\":" + std::to_string(window.fontHeight) + ",\"controls\":[";
    bool first = true;
    for (const auto& row : stvor::layout::MainWindowControls()) {
        // The comma goes before every row but the first, since JSON allows none after the last.
        if (!first) json += ',';
        first = false;
        // The kind needs no Quoted, as KindName returns only fixed plain words.
        json += "{\"kind\":\"" + std::string(KindName(row.kind)) +
                "\",\"name\":" + Quoted(row.name) + ",\"text\":" + Quoted(row.text) +
                ",\"left\":" + std::to_string(row.left) + ",\"top\":" + std::to_string(row.top) +
                ",\"width\":" + std::to_string(row.width) +
                ",\"height\":" + std::to_string(row.height) +
                ",\"tabOrder\":" + std::to_string(row.tabOrder) +
                ",\"names\":" + Quoted(row.names) + "}";
    }
    json += "]}\n";
    std::fputs(json.c_str(), stdout);
    return 0;
}
