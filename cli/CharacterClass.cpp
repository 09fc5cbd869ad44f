/*
 * Classifies a code point by binary search over unicode::kRanges, which must stay sorted and free
 * of overlaps for the search to hold.
 */
#include "CharacterClass.h"

#include "UnicodeRanges.h"
#include <algorithm>

namespace stvor::cli {

CharacterKind KindOf(char32_t code) {
    const auto& ranges = unicode::kRanges;
    // The first range that ends at or after `code`.
    const auto range =
        std::lower_bound(ranges.begin(), ranges.end(), code,
                         [](const unicode::Range& r, char32_t c) { return r.last < c; });
    // The range found may begin after the code, which then lies in a gap between two ranges.
    if (range == ranges.end() || code < range->first) return CharacterKind::Other;
    switch (range->kind) {
    case unicode::RangeKind::Digit: return CharacterKind::Digit;
    case unicode::RangeKind::Control: return CharacterKind::Control;
    case unicode::RangeKind::Format: return CharacterKind::Format;
    case unicode::RangeKind::Separator: return CharacterKind::Separator;
    }
    return CharacterKind::Other;
}

} // namespace stvor::cli
