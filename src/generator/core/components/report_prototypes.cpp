/*
** report_prototypes.cpp: report and cursor prototypes, the number of
** temporary storage areas, and the resource references of the resource
** script.
*/
#include "generator/core/components/report_prototypes.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "generator/core/model/definitions.h"
#include "generator/core/output/file_helpers.h"
#include "generator/core/output/file_set.h"
#include "generator/core/output/line_writer.h"
#include "generator/core/output/services.h"
#include "generator/core/output/static_lists.h"
#include "runcontrol/message_table.h"

using dqov::Msg;

namespace {

void drop()
{
    g().skel.cKeep = 'N';
}
void header(const std::string& text)
{
    P3109_WriteLine(g().header, 3, text);
}

struct ResourceKind {
    int32_t lType;
    const char* kindText;
    const char* extension;
    const char* keyword;
};

constexpr ResourceKind kResourceKinds[] = {
    {1130, "_Ref_Bitmap", ".BMP", "BITMAP"}, {1140, "_Ref_Cursor", ".CUR", "CURSOR"},
    {1150, "_Ref_Icon", ".ICO", "ICON"},     {1201, "", "", "RCDATA"},
    {1400, "", ".TLB", "TYPELIB"},
};

/* The longest name of a file. */
constexpr size_t kFileNameMax = 255;

/* The suffixes of the generated file set (the object's C set in the same
** folder as the resources): a resource's file of one of them would be a
** generated file, of this object or another. */
constexpr const char* kGeneratedSuffixes[] = {".C",   ".STG", ".DDC", ".RC",  ".H",  ".DLL",
                                              ".SBR", ".RPT", ".TXT", ".UTW", ".PGM"};

std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

/* A name of the resource script: a type keyword is a name (a letter or '_',
** then letters, digits and '_') or a number, which the resource compiler
** reads as the resource's type. */
bool scriptName(const std::string& keyword)
{
    if (keyword.empty())
        return false;
    const bool number = std::all_of(keyword.begin(), keyword.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (number)
        return true;
    if (std::isdigit(static_cast<unsigned char>(keyword[0])))
        return false;
    return std::all_of(keyword.begin(), keyword.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

/* The file the resource would share with a generated file, or with a
** resource written before it in this generation: the finding names the
** file and the other; false. A file of the source folder with a suffix of
** the generated set is a generated file: of this object or another (a
** stem of at most 8 letters, digits and '_'), or one taken for one by
** whatever reads the folder's generated sets. */
bool claimResourceFile(const GEN_RESOURCE& resource, const std::string& file)
{
    const std::string name = upper(file);
    for (const char* suffix : kGeneratedSuffixes) {
        const size_t n = std::strlen(suffix);
        if (name.size() < n || name.compare(name.size() - n, n, suffix) != 0)
            continue;
        const std::string stem = name.substr(0, name.size() - n);
        const bool generated = !stem.empty() && stem.size() <= 8 && std::all_of(stem.begin(), stem.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
        });
        P3109_sIssueMessage(Msg::ResourceFileMeetsAnother,
                            P3109_Padded(file, 60) +
                                P3109_Padded(generated ? "the generated file " + stem + suffix
                                                       : std::string("a file of the generated set (") + suffix + ")",
                                             60) +
                                P3109_Padded(P3109_ResourceOwnerName(), 10));
        return false;
    }
    return P3109_fResourceFileFree(resource, file);
}

/* The data as 16-bit little-endian words, one line each. */
void writeInlineData(const GEN_RESOURCE& r, const std::string& keyword, GEN_STREAM stream)
{
    P3109_WriteLine(stream, 0,
                    "     " + std::to_string(P3109_ClaimResourceId(keyword, r.usIdentifier)) + "   " + keyword + " ");
    P3109_WriteLine(stream, 0, "      BEGIN");
    const size_t n = r.data.size();
    for (size_t i = 0; i < n; i += 2) {
        char word[16];
        if (i + 1 < n)
            std::snprintf(word, sizeof word, "0x%02X%02X", r.data[i + 1], r.data[i]);
        else
            std::snprintf(word, sizeof word, "0x00%02X", r.data[i]);
        P3109_WriteLine(stream, 0, std::string(word) + (i + 2 < n ? "," : ""));
    }
    P3109_WriteLine(stream, 0, "      END");
}

}  // namespace

void P3109_WriteReportPrototypes()
{
    drop();
    bool first = true;
    for (const GEN_REPORT_SLOT& s : P3109_Definitions().reports) {
        if (s.cKind != 'P')
            continue;
        if (first)
            P3109_WriteDashedBoxComment(g().header, "Prototypes for report open/close/handling subroutines");
        first = false;
        const std::string n = std::to_string(s.sNumber);
        header("F_VOID_FUNCTION Open_Report_" + n + " (FUNCTION_STD_ARGS);");
        header("F_VOID_FUNCTION Close_Report_" + n + " (FUNCTION_STD_ARGS);");
        header("F_VOID_FUNCTION Print_Headings_" + n + " (FUNCTION_STD_ARGS);");
        header("F_VOID_FUNCTION Print_Footings_" + n + " (X_SHORT, FUNCTION_STD_ARGS);");
        for (const GEN_PRINT_LINE& line : s.printLines) {
            const std::string name = P3109_TrimRight(line.name);
            if (line.kind == "LINE") {
                header("F_VOID_FUNCTION Print_Line_" + name + " (FUNCTION_STD_ARGS);");
            } else if (line.kind == "TRAI" || line.kind == "LEAD") {
                header(std::string("F_VOID_FUNCTION ") + (line.kind == "TRAI" ? "Print_Trailing_" : "Print_Leading_") +
                       name + " (FUNCTION_STD_ARGS);");
                CGEN_AddStaticWorkingEntry(0, "X_ULONG ulBreakCount" + name, "", "public int ulBreakCount" + name, "",
                                           GEN_STATIC_ALWAYS);
            }
        }
    }
}

void P3109_WriteCursorPrototypes()
{
    drop();
    const int16_t cursors = g().sSqlCursorCount;
    if (cursors <= 0)
        return;
    P3109_WriteDashedBoxComment(g().header, "Prototypes for SQL cursor tracking/closing");
    header("F_VOID_FUNCTION X_Close_Cursors (FUNCTION_STD_ARGS, X_LONG);");
    const std::string n = std::to_string(cursors);
    /* the places of the close table, for a run time that closes the cursors
       of the function's instance through it */
    header("#define X_CURSOR_CLOSE_SLOTS " + n);
    CGEN_AddStaticWorkingEntry(0, "X_SHORT sCurrentCursors", "", "public int sCurrentCursors", "", GEN_STATIC_ALWAYS);
    CGEN_AddStaticWorkingEntry(0, "PFNCURSORCLS pfCloseCursor[" + n + "]", "",
                               "public Action[] pfCloseCursor = new Action[" + n + "]", "", GEN_STATIC_ALWAYS);
}

void P3109_WriteTempStoreCount()
{
    drop();
    const char* box = "Number of temporary storage area pointers to be used";
    const int16_t areas = g().emit.sTempStoreAreas;
    P3109_WriteDoubleBoxComment(g().stg, box);
    P3109_WriteShortConstant(g().stg, 0, "V_TEMP_STORE_AREAS", areas);
    if (g().csStreams[1] == GEN_NO_STREAM)
        return;
    P3109_WriteDoubleBoxComment(g().csStreams[1], box);
    P3109_WritePublicConstInt(g().csStreams[1], "V_TEMP_STORE_AREAS", areas);
}

void P3109_WriteResourceReference(GEN_RESOURCE& resource, GEN_STREAM stream, int32_t& lCounter)
{
    resource.referenceName.clear();
    if (resource.data.empty())
        return;
    const int32_t n = ++lCounter;
    /* the script's own choice by type: the resource keeps the texts it was
       given, which the C# project reads (an empty kind text there keeps
       only bitmaps) */
    std::string kindText = resource.kindText, extension = resource.extension, keyword = resource.keyword;
    const ResourceKind* kind = nullptr;
    for (const ResourceKind& k : kResourceKinds)
        if (k.lType == resource.lType)
            kind = &k;
    static constexpr ResourceKind kUnknown{0, "_Ref_Unknown", ".UNK", "UNKNOWN"};
    if (!kind)
        kind = &kUnknown;
    if (kindText.empty()) {
        kindText = kind->kindText;
        extension = kind->extension;
        keyword = kind->keyword;
    }
    /* a resource given its own texts without a keyword is of its type's */
    if (keyword.empty())
        keyword = kind->keyword;
    if (!scriptName(keyword)) {
        P3109_RefuseStoredValue("Resource keyword", keyword,
                                "the resource script of " + P3109_ResourceOwnerName());
        return;
    }
    if (resource.lType == 1201) {
        writeInlineData(resource, keyword, stream);
        return;
    }
    GEN_MODULE_STATE& s = g();
    const std::string file = resource.lType == 1400 ? s.cName + extension
                                                    : s.cName + kindText + "_" + std::to_string(n) + extension;
    const std::string directory = s.args.root + "\\X_VELMO\\X_" + s.partition + "\\SOURCE";
    if (!P3109_fResourceFileNameUsable(kindText, extension, directory, file) ||
        !claimResourceFile(resource, file))
        return;
    P3109_WriteWholeFile(resource.data.data(), resource.data.size(), directory + "\\" + file);
    s.files.resources.push_back(directory + "\\" + file);
    resource.referenceName = file;
    const bool library = resource.lType == 1400;
    P3109_WriteShortPathListing(stream, directory, file, P3109_ClaimResourceId(keyword, library ? 1 : resource.usIdentifier),
                                keyword, library ? 0 : 1);
}

bool P3109_fResourceFileNameUsable(const std::string& kindText, const std::string& extension,
                                   const std::string& directory, const std::string& file)
{
    /* the name stands in the resource script, the C# project (an XML
       document) and its install line: one of printable ASCII is read alike
       by the three, whatever their encodings */
    const auto unusable = [](const std::string& text) {
        return std::any_of(text.begin(), text.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u < 0x20 || u >= 0x7F || std::strchr("\\/:*?\"<>|", c) != nullptr;
        });
    };
    const std::string place = "a file name of component " + P3109_ResourceOwnerName();
    if (unusable(kindText)) {
        P3109_RefuseStoredValue("Resource kind text", kindText, place);
        return false;
    }
    if (unusable(extension)) {
        P3109_RefuseStoredValue("Resource extension", extension, place);
        return false;
    }
    if (file.size() > kFileNameMax || directory.size() + 1 + file.size() >= GEN_MAX_PATH) {
        P3109_RefuseStoredValue("Resource file name", file, "a path of at most 259 characters");
        return false;
    }
    return true;
}

std::string P3109_ResourceOwnerName()
{
    const FFC_CONTEXT* ctx = P3109_Context();
    return ctx ? P3109_TrimRight(std::string_view(ctx->acComponent, sizeof ctx->acComponent)) : g().cName;
}

bool P3109_fResourceFileFree(const GEN_RESOURCE& resource, const std::string& file)
{
    const GEN_COMPONENT_MODEL* model = P3109_pComponentModel();
    const std::string name = upper(file);
    for (size_t i = 0; model && i < model->resources.size() && &model->resources[i] != &resource; ++i) {
        const GEN_RESOURCE& other = model->resources[i];
        if (other.referenceName.empty() || upper(other.referenceName) != name)
            continue;
        P3109_sIssueMessage(Msg::ResourceFileMeetsAnother,
                            P3109_Padded(file, 60) +
                                P3109_Padded("the file of resource " + std::to_string(other.usIdentifier) +
                                                 " (type " + std::to_string(other.lType) + ")",
                                             60) +
                                P3109_Padded(P3109_ResourceOwnerName(), 10));
        return false;
    }
    return true;
}
