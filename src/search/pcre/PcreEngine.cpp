#include "search/pcre/PcreEngine.h"

#include "search/pcre/PcreTables.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <string>

namespace tarquel {
namespace {

// The literal bytes the pattern starts with, when every hit must begin
// with them: the pattern has no alternative anywhere, and the bytes before
// the first special character are taken, less the last one when a
// quantifier follows it.
std::string LeadingLiteral(std::string_view pattern) {
    if (pattern.find('|') != std::string_view::npos) return {};
    const std::string_view special = "\\^$.|?*+()[]{}";
    size_t n = 0;
    while (n < pattern.size() && special.find(pattern[n]) == std::string_view::npos) ++n;
    if (n < pattern.size() && std::string_view("?*{").find(pattern[n]) != std::string_view::npos)
        n = n > 0 ? n - 1 : 0;
    // '#' and blanks would change meaning only in extended mode, which is
    // never set; a literal shorter than two bytes does not pay.
    return n >= 2 ? std::string(pattern.substr(0, n)) : std::string();
}

class PcreRegex final : public CompiledRegex {
public:
    PcreRegex(pcre2_code* code, const PcreLimits& limits, std::string literal)
        : code(code), literal(std::move(literal)) {
        context = pcre2_match_context_create(nullptr);
        if (context) {
            pcre2_set_match_limit(context, limits.match);
            pcre2_set_depth_limit(context, limits.depth);
            pcre2_set_heap_limit(context, limits.heapKiB);
        }
        data = pcre2_match_data_create_from_pattern(code, nullptr);
        uint32_t jitSize = 0;
        jit = pcre2_pattern_info(code, PCRE2_INFO_JITSIZE, &jitSize) == 0 && jitSize > 0;
    }
    ~PcreRegex() override {
        pcre2_match_data_free(data);
        pcre2_match_context_free(context);
        pcre2_code_free(code);
    }
    PcreRegex(const PcreRegex&) = delete;
    PcreRegex& operator=(const PcreRegex&) = delete;

    bool Usable() const { return context && data; }
    std::string RequiredLiteral() const override { return literal; }

    RegexRunStatus Run(const char* subject, size_t length, std::vector<RegexHit>& hits,
                       size_t maxHits) const override {
        auto text = reinterpret_cast<PCRE2_SPTR>(subject ? subject : "");
        size_t offset = 0;
        while (hits.size() < maxHits && offset <= length) {
            int rc = jit ? pcre2_jit_match(code, text, length, offset, 0, data, context)
                         : pcre2_match(code, text, length, offset, 0, data, context);
            if (rc == PCRE2_ERROR_NOMATCH) return RegexRunStatus::Ok;
            if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT ||
                rc == PCRE2_ERROR_HEAPLIMIT || rc == PCRE2_ERROR_JIT_STACKLIMIT)
                return RegexRunStatus::TooComplex;
            if (rc < 0) return RegexRunStatus::Failed;
            PCRE2_SIZE* vector = pcre2_get_ovector_pointer(data);
            size_t start = vector[0];
            size_t end = vector[1];
            // \K in a look-ahead can report a hit that ends before it starts.
            if (end < start) end = start;
            hits.push_back({static_cast<int64_t>(start) + 1, static_cast<int64_t>(end)});
            // Behind the hit; an empty hit moves on by one byte (no UTF mode).
            offset = end > start ? end : end + 1;
        }
        return RegexRunStatus::Ok;
    }

private:
    pcre2_code* code;
    std::string literal;
    pcre2_match_context* context = nullptr;
    pcre2_match_data* data = nullptr;
    bool jit = false;
};

pcre2_code* CompileText(const std::string& text, uint32_t options, const unsigned char* tables,
                        int& error, size_t& offset) {
    pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
    if (!context) {
        error = PCRE2_ERROR_NOMEMORY;
        return nullptr;
    }
    pcre2_set_character_tables(context, tables);
    PCRE2_SIZE where = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(),
                                     options, &error, &where, context);
    pcre2_compile_context_free(context);
    offset = where;
    return code;
}

} // namespace

RegexCompileResult PcreEngine::Compile(std::string_view pattern, const RegexFlags& flags) const {
    RegexCompileResult result;
    uint32_t options = flags.ignoreCase ? PCRE2_CASELESS : 0;
    // Invalid bytes of a UTF-8 window's text then never match and never
    // stop the run; letters and digits of any script are word characters.
    if (flags.utf8) options |= PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_UCP;
    // The pattern alone first, so that an error points into what the user typed.
    std::string text(pattern);
    int error = 0;
    size_t offset = 0;
    const unsigned char* tables = flags.oem ? Cp850PcreTables() : Cp1252PcreTables();
    pcre2_code* code = CompileText(text, options, tables, error, offset);
    if (code && flags.wholeWords) {
        pcre2_code_free(code);
        code = CompileText("(?<!\\w)(?:" + text + ")(?!\\w)", options, tables, error, offset);
    }
    if (!code) {
        result.errorCode = error;
        result.errorOffset = offset;
        return result;
    }
    // Without JIT support the interpreter runs under the same limits.
    (void)pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    auto compiled = std::make_unique<PcreRegex>(code, limits, LeadingLiteral(pattern));
    if (!compiled->Usable()) {
        result.errorCode = PCRE2_ERROR_NOMEMORY;
        return result;
    }
    result.regex = std::move(compiled);
    return result;
}

} // namespace tarquel
