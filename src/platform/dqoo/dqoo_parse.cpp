// The object layer's command parses: ZOPH2 (through the command parser),
// ZOPHX (lexical check, cross-references, the component model of
// dqoo_zophx.cpp) and the command tokeniser.

#include "platform/dqoo/dqoo_build.h"
#include "platform/dqoo/dqoo_zophx.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A word of the parameter text at the outer level, or a lexical error.
struct Scan {
    // Views into the scanned text, so they stay usable only while that text lives. A bracketed
    // group together with its inner blanks is one word.
    std::vector<std::string_view> words;            // outer-level words, brackets included
    // Offset just past the field character and length of the name.
    std::vector<std::pair<size_t, size_t>> fields;  // field references: offset and length
    // Offset of the failing character, or of the last unclosed '('; error stays null when the scan
    // succeeds.
    size_t errorAt = std::string_view::npos;
    const char* error = nullptr;
};

// Scans a command text: literals ('...' with '' inside), brackets, outer
// words separated by blanks, and words that begin with the field character
// (outside literals) as field references.
Scan scan(std::string_view text, char fieldCharacter)
{
    // Words end only at blanks or tabs at bracket depth 0, so "A (B C) D" gives the three words A,
    // "(B C)" and D. Quotes and brackets inside a literal are skipped, so they neither open
    // brackets nor start field references.
    Scan s;
    std::vector<size_t> open;
    size_t wordStart = std::string_view::npos;
    // Inside brackets this does nothing, so the word goes on past inner blanks until the brackets
    // close.
    const auto endWord = [&](size_t at) {
        if (wordStart != std::string_view::npos && open.empty()) {
            s.words.push_back(text.substr(wordStart, at - wordStart));
            wordStart = std::string_view::npos;
        }
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t') {
            endWord(i);
            continue;
        }
        if (wordStart == std::string_view::npos)
            wordStart = i;
        // Stops at the first quote not followed by another: for 'it''s' the doubled quote is
        // stepped over as a pair and i ends on the closing quote. A literal may sit inside a word,
        // since wordStart is already set.
        if (c == '\'') {
            size_t j = i + 1;
            while (j < text.size() && !(text[j] == '\'' && (j + 1 >= text.size() || text[j + 1] != '\'')))
                j += text[j] == '\'' ? 2 : 1;
            if (j >= text.size()) {
                s.errorAt = i;
                s.error = "literal not closed";
                return s;
            }
            i = j;
            continue;
        }
        if (c == '(') {
            open.push_back(i);
            continue;
        }
        if (c == ')') {
            if (open.empty()) {
                s.errorAt = i;
                s.error = "closing bracket without an opening bracket";
                return s;
            }
            open.pop_back();
            continue;
        }
        // The name is the run of letters, digits, _, @, $ and # after the field character. With &
        // as that character, &AB&CD gives AB and then CD, because i is left just before the second
        // &. Passing 0 turns field references off.
        if (c == fieldCharacter && c != 0) {
            size_t j = i + 1;
            while (j < text.size() &&
                   (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_' || text[j] == '@' ||
                    text[j] == '$' || text[j] == '#') &&
                   text[j] != fieldCharacter)
                ++j;
            // A lone field character records nothing.
            if (j > i + 1)
                s.fields.emplace_back(i + 1, j - i - 1);
            i = j - 1;
        }
    }
    if (!open.empty()) {
        s.errorAt = open.back();
        s.error = "opening bracket not closed";
        return s;
    }
    // Closes the last word, which has no blank after it.
    endWord(text.size());
    return s;
}

// The caller passes a 1-based column. The message is cut to fit the 160-byte buffer.
std::string placeText(uint32_t line, size_t column, const char* what)
{
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "Line %u column %zu: %s.", line, column, what);
    return buffer;
}

}  // namespace

// Label, name and parameters are blank-filled and lError is zeroed before the build lookup, so
// every return leaves a defined result. The command table of the build is required. On success the
// parser's fields are copied across. A parser error or a parameter text longer than achParameters
// gives DQOO_ERR_SYNTAX with the text recorded as a finding. Parameters are refused rather than
// cut when they are too long.
extern "C" long DQOO_FCC_ParseZOPH2(FCC_BUILD_HANDLE* pBuild, const char* pszText, DQOO_PARSED_COMMAND* pResult)
{
    if (pszText == nullptr || pResult == nullptr)
        return DQOO_ERR_ARGUMENT;
    std::memset(pResult, 0, sizeof *pResult);
    std::memset(pResult->achLabel, ' ', sizeof pResult->achLabel);
    std::memset(pResult->achName, ' ', sizeof pResult->achName);
    std::memset(pResult->achParameters, ' ', sizeof pResult->achParameters);
    dqoo::BuildState* state = dqoo::findBuild(pBuild);
    if (state == nullptr)
        return DQOO_ERR_NO_BUILD;
    if (state->commands == nullptr)
        return DQOO_ERR_ARGUMENT;
    TPARS_RESULT* results = nullptr;
    if (TPARS_sParseZOPH(pszText, state->commands, nullptr, 0, state->national[0], state->national[1], &results,
                         nullptr, 0, 0) != 0)
        return DQOO_ERR_ARGUMENT;
    const TPARS_RESULT& r = results[0];
    long rc = DQOO_OK;
    if (r.lError != TPARS_OK) {
        pResult->lError = r.lError;
        std::snprintf(pResult->szErrorText, sizeof pResult->szErrorText, "%s", r.szText);
        rc = DQOO_ERR_SYNTAX;
    } else if (r.ulParmLength > sizeof pResult->achParameters) {
        pResult->lError = TPARS_ERR_EMPTY;  // any non-zero code: the text says what
        std::snprintf(pResult->szErrorText, sizeof pResult->szErrorText,
                      "Command syntax error: parameters longer than %zu characters.", sizeof pResult->achParameters);
        rc = DQOO_ERR_SYNTAX;
    } else {
        pResult->usCommandCode = r.usCommandCode;
        std::memcpy(pResult->achLabel, r.achLabel, sizeof pResult->achLabel);
        std::memcpy(pResult->achName, r.achName, sizeof pResult->achName);
        pResult->ulParmLength = r.ulParmLength;
        std::memcpy(pResult->achParameters, r.pszParameters, r.ulParmLength);
    }
    // The results are freed before the finding is reported, which reads only the copy in pResult.
    TPARS_FreeResults(results);
    if (rc != DQOO_OK)
        dqoo::reportFinding(*state, pResult->szErrorText);
    return rc;
}

// Counts as a first parse when the line has no entry in dispatchIds. A lexical error is reported
// only then and stores -1 for the line, so parsing the same line again returns 1 without a second
// finding. Field references and the statement count are also added only on a first parse, but the
// component parse runs every time.
extern "C" long DQOO_FCC_ParseZOPHX(FCC_BUILD_HANDLE* pBuild, const char* pszText, uint32_t ulLine,
                                    DQOO_COLLECT_FIELD_REFERENCE pfnCollect, int32_t* plDispatchId)
{
    if (plDispatchId != nullptr)
        *plDispatchId = -1;
    if (pszText == nullptr)
        return DQOO_ERR_ARGUMENT;
    dqoo::BuildState* state = dqoo::findBuild(pBuild);
    if (state == nullptr)
        return DQOO_ERR_NO_BUILD;
    const std::string_view text(pszText);
    const Scan s = scan(text, state->national[0]);
    const bool firstParse = state->zophx.dispatchIds.count(ulLine) == 0;
    if (s.error != nullptr) {
        // reported once: the line counts as parsed, without a dispatch id
        if (firstParse)
            dqoo::reportFinding(*state, placeText(ulLine, s.errorAt + 1, s.error));
        state->zophx.dispatchIds.emplace(ulLine, -1);
        return 1;
    }
    if (firstParse) {
        for (const auto& [offset, length] : s.fields)
            state->references.push_back({"FIELD", std::string(text.substr(offset, length)), ulLine});
        ++state->statements;
    }
    return dqoo::parseComponentCommand(*state, std::string(text), ulLine, pfnCollect, plDispatchId);
}

// The text is taken up to ulLength or the first NUL. Its parameter part is trimmed of trailing
// blanks and tabs (all of it when nothing else is there) and scanned without field references. The
// counter gets each outer word. A non-zero return from the sink is handed back unchanged.
extern "C" long DQOO_FCC_TokenizeCommand(FCC_BUILD_HANDLE* pBuild, const DQOO_TOKENIZE_REQUEST* pRequest,
                                         DQOO_TOKEN_COUNTER pfnCount, DQOO_PARAMETER_SINK pfnParameters)
{
    if (pRequest == nullptr || (pRequest->pchText == nullptr && pRequest->ulLength > 0))
        return DQOO_ERR_ARGUMENT;
    dqoo::BuildState* state = dqoo::findBuild(pBuild);
    if (state == nullptr)
        return DQOO_ERR_NO_BUILD;
    const std::string whole(pRequest->pchText != nullptr ? pRequest->pchText : "",
                            pRequest->pchText != nullptr ? strnlen(pRequest->pchText, pRequest->ulLength) : 0);
    char label[4];
    char name[12];
    const char* parameters = nullptr;
    DQOO_SplitSourceLine(whole.c_str(), label, name, &parameters);
    std::string params(parameters);
    params.erase(params.find_last_not_of(" \t") + 1);
    const Scan s = scan(params, 0);
    if (s.error != nullptr) {
        dqoo::reportFinding(
            *state,
            placeText(pRequest->ulLine, static_cast<size_t>(parameters - whole.c_str()) + s.errorAt + 1, s.error));
        return DQOO_ERR_SYNTAX;
    }
    if (pfnCount != nullptr)
        for (std::string_view word : s.words)
            pfnCount(pRequest->ulLine, word.data(), static_cast<uint32_t>(word.size()));
    if (pfnParameters != nullptr)
        if (const long rc = pfnParameters(pRequest->ulLine, params.c_str()); rc != 0)
            return rc;
    return DQOO_OK;
}

// The output starts as unknown scope with empty strings before the build lookup. Scope and feature
// are upper-cased and a leading field character is removed from the scope. A repository failure,
// whether from this resolution or already flagged on the model, returns DQOO_ERR_REPOSITORY. Each
// string is cut to fit its array and NUL-terminated.
extern "C" long DQOO_FCC_ResolveComponentOperand(FCC_BUILD_HANDLE* pBuild, const char* pszScope,
                                                 const char* pszFeature, DQOO_OPERAND_RESOLUTION* pResult)
{
    if (pszScope == nullptr || pszFeature == nullptr || pResult == nullptr)
        return DQOO_ERR_ARGUMENT;
    pResult->lKind = DQOO_OPERAND_UNKNOWN_SCOPE;
    pResult->acField[0] = '\0';
    pResult->acClass[0] = '\0';
    pResult->acValueOf[0] = '\0';
    dqoo::BuildState* state = dqoo::findBuild(pBuild);
    if (state == nullptr)
        return DQOO_ERR_NO_BUILD;
    std::string scope = dqoo::zophx::upper(pszScope), feature = dqoo::zophx::upper(pszFeature);
    if (!scope.empty() && scope[0] == state->national[0])
        scope.erase(0, 1);
    const dqoo::OperandResolution r = dqoo::resolveOperand(*state, scope, feature);
    if (r.failed || state->zophx.repositoryFailed)
        return DQOO_ERR_REPOSITORY;
    pResult->lKind = r.kind;
    const size_t n = std::min<size_t>(r.field.size(), sizeof pResult->acField - 1);
    r.field.copy(pResult->acField, n);
    pResult->acField[n] = '\0';
    const size_t c = std::min<size_t>(r.className.size(), sizeof pResult->acClass - 1);
    r.className.copy(pResult->acClass, c);
    pResult->acClass[c] = '\0';
    const size_t v = std::min<size_t>(r.valueOf.size(), sizeof pResult->acValueOf - 1);
    r.valueOf.copy(pResult->acValueOf, v);
    pResult->acValueOf[v] = '\0';
    return DQOO_OK;
}

// Only allowed while the build is checking. Scope and feature are normalised as in
// DQOO_FCC_ResolveComponentOperand. The pair is keyed as SCOPE.FEATURE, e.g. ORDER.TOTAL. The
// first time it is seen it takes the next dispatch id and adds a PROPERTY dispatch record carrying
// this line. Later calls for the same pair return the same id and add nothing.
extern "C" long DQOO_FCC_RecordPropertyDispatch(FCC_BUILD_HANDLE* pBuild, const char* pszScope,
                                                const char* pszFeature, uint32_t ulLine, int32_t* plId)
{
    if (pszScope == nullptr || pszFeature == nullptr || plId == nullptr)
        return DQOO_ERR_ARGUMENT;
    *plId = -1;
    dqoo::BuildState* state = dqoo::findBuild(pBuild);
    if (state == nullptr)
        return DQOO_ERR_NO_BUILD;
    if (!state->checking)
        return DQOO_ERR_NO_CHECK;
    std::string scope = dqoo::zophx::upper(pszScope), feature = dqoo::zophx::upper(pszFeature);
    if (!scope.empty() && scope[0] == state->national[0])
        scope.erase(0, 1);
    if (scope.empty() || feature.empty())
        return DQOO_ERR_ARGUMENT;
    dqoo::ZophxModel& m = state->zophx;
    const auto [at, made] = m.propertyDispatches.emplace(scope + "." + feature, 0);
    if (made) {
        at->second = ++state->lastDispatchId;
        dqoo::DispatchRecord record;
        record.id = at->second;
        record.line = ulLine;
        record.command = "PROPERTY";
        record.component = scope;
        record.feature = feature;
        m.dispatches.push_back(std::move(record));
    }
    *plId = at->second;
    return DQOO_OK;
}
