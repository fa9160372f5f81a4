// Typed shorthand finals and v-for-u spellings brought to the spelling the tables store.
#include "ExactKeySpelling.h"

namespace {

constexpr size_t kMinRespelledKeys = 3;

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // Each search resumes just past the inserted text, so a replacement is never matched again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

std::string RespellForExactLookup(std::string_view keys) {
    std::string respelled(keys);
    if (respelled.size() < kMinRespelledKeys) {
        return respelled;
    }
    // Only a final io or ug triggers the change, but then every occurrence is rewritten: "dio"
    // becomes "diao", while "xiong" keeps its io.
    if (EndsWith(respelled, "io")) {
        ReplaceAll(respelled, "io", "iao");
    } else if (EndsWith(respelled, "ug")) {
        ReplaceAll(respelled, "ug", "uag");
    }
    // "jvan" becomes "juan" and "qvn" "qun"; a lone v, as in "lv", stays.
    ReplaceAll(respelled, "van", "uan");
    ReplaceAll(respelled, "vn", "un");
    ReplaceAll(respelled, "ve", "ue");
    return respelled;
}
