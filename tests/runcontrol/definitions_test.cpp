// Definitions from the sample repository: process, function, fields through
// the cache; attribute scans; user DLL definitions.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "dem_run_context.h"
#include "dqov/runcontrol/definitions.h"
#include "dqov/runcontrol/run_driver.h"
#include "platform/dqoz/dqoz.h"

namespace {

// Each test runs against the run context ctx from DemRunContext; field() is the one helper the
// fixture adds.
struct Definitions : DemRunContext {
    // Looks up a function field by name and returns the look-up's character answer: '0' when
    // found, '1' when not, as the tests show. With component set it uses the look-up that also
    // answers for fields the job put as components ('C'), which the plain look-up reports missing.
    char field(const char* name, FFC_FIELD_DEFINITION& def, FFC_FIELD_TEXT& text, char& local, bool component = false)
    {
        // Blanking every byte leaves acName space-padded after the name, the fixed-width form the
        // look-up reads.
        std::memset(&def, ' ', sizeof def);
        // Only the name's own bytes are copied, with no terminator; the blanks from the memset end
        // it.
        std::memcpy(def.acName, name, std::strlen(name));
        // '?' is set so the tests can tell the look-up wrote local: a found field comes back 'N'
        // (dictionary) or 'Y' (the job's own).
        local = '?';
        return component ? Get_Function_Field_Allow_Component(&ctx, &local, &def, &text, nullptr)
                         : Get_Function_Field(&ctx, &local, &def, &text, nullptr);
    }
};

// Loads the sample's process and function definitions; the loaders return 0 when the name is found
// and 1 when it is not.
TEST_F(Definitions, ProcessAndFunction)
{
    FFC_PROCESS_DEFINITION p;
    // The process name is given blank-padded to ten characters here and unpadded at the NOPROC
    // call below.
    ASSERT_EQ(P310C_sLoadProcessDefinition(&ctx, "DEMOPRC   ", &p), 0);
    EXPECT_EQ(p.cProcessClass, 'L');
    EXPECT_EQ(p.usOptionsLength, 0);
    EXPECT_EQ(P310C_sLoadProcessDefinition(&ctx, "NOPROC", &p), 1);

    FFC_FUNCTION_DEFINITION f;
    ASSERT_EQ(P310C_sLoadFunctionDefinition(&ctx, "DEMOPRC", "DEMOMIN", &f), 0);
    EXPECT_EQ(f.cApm, 'Y');
    EXPECT_EQ(f.cSelectSql, 'N');
    // acDescription is a fixed 40-byte field with no terminator: "Smallest function" is 17
    // characters, so 23 blanks fill it.
    EXPECT_EQ(std::string(f.acDescription, 40), "Smallest function" + std::string(23, ' '));
    EXPECT_EQ(P310C_sLoadFunctionDefinition(&ctx, "DEMOPRC", "NOFUNC", &f), 1);
}

TEST_F(Definitions, TextsFallBackToTheDefaultLanguage)
{
    // no texts are stored in this run language: the default language's stand
    SMISC_SetSession("DEM", "FRA");
    FFC_FUNCTION_DEFINITION f;
    ASSERT_EQ(P310C_sLoadFunctionDefinition(&ctx, "DEMOPRC", "DEMOMIN", &f), 0);
    EXPECT_EQ(std::string(f.acDescription, 40), "Smallest function" + std::string(23, ' '));
    FFC_FIELD_DEFINITION def;
    FFC_FIELD_TEXT text;
    char local;
    // The field look-up falls back the same way as the function's description above.
    ASSERT_EQ(field("CUSTNAM", def, text, local), '0');
    EXPECT_EQ(std::string(text.acLabel, 15), "Name           ");
    EXPECT_EQ(std::string(text.acDescription, 15), "Customer's name");
    // Restores the ENG session so the tests after this one run in the default language.
    SMISC_SetSession("DEM", "ENG");
}

TEST_F(Definitions, FieldsFromTheDictionaryWithTheirTexts)
{
    FFC_FIELD_DEFINITION def;
    FFC_FIELD_TEXT text;
    char local;
    // CUSTNAM comes from the dictionary, so local comes back 'N', not the 'Y' of a field the job
    // defined.
    ASSERT_EQ(field("CUSTNAM", def, text, local), '0');
    EXPECT_EQ(local, 'N');
    EXPECT_EQ(def.cType, 'A');
    EXPECT_EQ(def.lLength, 30);
    EXPECT_EQ(def.lDecimals, 0);
    // input.acCodes is compared only up to input.usLength; bytes past it are not part of the
    // codes.
    EXPECT_EQ(std::string(def.input.acCodes, def.input.usLength), "ASQN");
    EXPECT_EQ(def.output.usLength, 0);
    EXPECT_EQ(std::string(text.acLabel, 15), "Name           ");
    EXPECT_EQ(std::string(text.acDescription, 15), "Customer's name");
    // Only the first four characters of the second column heading are checked.
    EXPECT_EQ(std::string(text.acColumnHeadings[1], 4), "name");

    // the national name character is dropped before the look-up; the name
    // given stays as it was
    ASSERT_EQ(field("#CREDIT", def, text, local), '0');
    // The two decimals come from the entry found for the name without its national character.
    EXPECT_EQ(def.lDecimals, 2);
    EXPECT_EQ(std::string(def.acName, 7), "#CREDIT");

    // A miss gives '1'; the same call again must give the same answer from the cache.
    EXPECT_EQ(field("NOFIELD", def, text, local), '1');
    EXPECT_EQ(field("NOFIELD", def, text, local), '1') << "a missing field stays missing (cached)";
}

// Fields the job puts itself: 'F' for its own fields, 'C' for component fields, which only the
// component look-up sees.
TEST_F(Definitions, FieldsOfTheJobItself)
{
    FFC_FIELD_DEFINITION def;
    // The definition is built by hand: blanked first, so the name's unused bytes and the rest of
    // the record are blanks.
    std::memset(&def, ' ', sizeof def);
    std::memcpy(def.acName, "WRKTOTAL", 8);
    def.cType = 'P';
    def.lLength = 9;
    def.lDecimals = 2;
    def.input.usLength = 0;
    def.output.usLength = 0;
    // Put_Function_Field returns 0 when the field is added.
    ASSERT_EQ(Put_Function_Field(&ctx, 'F', &def, nullptr), 0);
    // Ten bytes overwrite all eight of WRKTOTAL plus two blanks, so only the name changes; type,
    // length and decimals are reused.
    std::memcpy(def.acName, "CMPFIELD  ", 10);
    ASSERT_EQ(Put_Function_Field(&ctx, 'C', &def, nullptr), 0);

    FFC_FIELD_DEFINITION got;
    FFC_FIELD_TEXT text;
    char local;
    ASSERT_EQ(field("WRKTOTAL", got, text, local), '0');
    // 'Y' marks a field the job defined itself.
    EXPECT_EQ(local, 'Y');
    EXPECT_EQ(got.lLength, 9);
    // The component field is missing to the plain look-up but found by the component one on the
    // next line.
    EXPECT_EQ(field("CMPFIELD", got, text, local), '1') << "component fields only when allowed";
    ASSERT_EQ(field("CMPFIELD", got, text, local, true), '0');
    EXPECT_EQ(local, 'Y');
}

// What the dictionary holds under a name, with its default as written: read
// once through the field cache and still known when the job defines a field
// of that name itself; not known for a name the job defined first.
TEST_F(Definitions, DictionaryFieldAndItsDefaultStayKnownWhenTheJobDefinesTheName)
{
    // length starts at 99 so the test sees that the call wrote it.
    char text[50];
    uint16_t length = 99;
    // Returns 1 when the dictionary holds the name; text gets the default as written, quotes
    // included, with no terminator, and length gets its size: 3 for 'N'.
    ASSERT_EQ(P310C_sDictionaryField(&ctx, "BZSTAT", text, &length), 1);
    EXPECT_EQ(std::string(text, length), "'N'");
    ASSERT_EQ(P310C_sDictionaryField(&ctx, "BZPRIO", text, &length), 1);
    EXPECT_EQ(std::string(text, length), "5");
    ASSERT_EQ(P310C_sDictionaryField(&ctx, "CREDIT", text, &length), 1);
    // A field with no default is still found (1) but length is 0.
    EXPECT_EQ(length, 0) << "no default";
    // An unknown name gives 0; here the text and length pointers are null and the call still
    // returns 0.
    EXPECT_EQ(P310C_sDictionaryField(&ctx, "NOFIELD", nullptr, nullptr), 0);

    // the field cache answers Get_Function_Field from the same read
    FFC_FIELD_DEFINITION def;
    FFC_FIELD_TEXT fieldText;
    char local;
    // BZSTAT, read once by the dictionary call above, is answered by the field look-up too.
    ASSERT_EQ(field("BZSTAT", def, fieldText, local), '0');
    EXPECT_EQ(def.cType, 'A');
    EXPECT_EQ(def.lLength, 1);
    EXPECT_EQ(field("NOFIELD", def, fieldText, local), '1');

    // the job defines BZSTAT and NOFIELD itself: their dictionary answers stay
    for (const char* name : {"BZSTAT    ", "NOFIELD   ", "OWNFIELD  "}) {
        // Each name in the loop is already blank-padded to ten characters, so all ten bytes are
        // copied.
        std::memset(&def, ' ', sizeof def);
        std::memcpy(def.acName, name, 10);
        def.cType = 'P';
        def.lLength = 5;
        def.lDecimals = 0;
        def.input.usLength = def.output.usLength = 0;
        // Each name is put as the job's own field ('F') with type P.
        ASSERT_EQ(Put_Function_Field(&ctx, 'F', &def, nullptr), 0);
    }
    ASSERT_EQ(field("BZSTAT", def, fieldText, local), '0');
    // Once the job defines BZSTAT, the field look-up answers with the job's definition, not the
    // dictionary's.
    EXPECT_EQ(def.cType, 'P') << "the job's own definition";
    // Reset to 99 so a length left over from the earlier call cannot pass the check.
    length = 99;
    ASSERT_EQ(P310C_sDictionaryField(&ctx, "BZSTAT", text, &length), 1);
    EXPECT_EQ(std::string(text, length), "'N'");
    // NOFIELD stays unknown to the dictionary (0) even though the job now defines it.
    EXPECT_EQ(P310C_sDictionaryField(&ctx, "NOFIELD", nullptr, nullptr), 0);
    // -1 here, not the 0 of a name the dictionary lacks.
    EXPECT_EQ(P310C_sDictionaryField(&ctx, "OWNFIELD", nullptr, nullptr), -1) << "defined before the dictionary was read";
    // A null context gives -1.
    EXPECT_EQ(P310C_sDictionaryField(nullptr, "BZSTAT", nullptr, nullptr), -1);
}

// The scan reads two 40-character code strings and sets a flag to 'Y' when its code is present; a
// flag whose code is absent keeps its value.
TEST(FieldAttributes, ScanSetsOnlyTheFlagsOfCodesPresent)
{
    // i starts as 'x' so a flag the scan left alone can be seen.
    char a = 'N', s = 'N', i = 'x';
    // ASQN in the first string sets a and SUNS in the second sets s; no code for i is present, so
    // i stays 'x'.
    P310C_ScanFieldAttributeCodes("ABCDASQN                                ",
                                  "SUNS                                    ", &a, &s, &i);
    EXPECT_EQ(a, 'Y');
    EXPECT_EQ(s, 'Y');
    EXPECT_EQ(i, 'x');
    // SUNI, after two other four-character codes in the second string, sets i.
    P310C_ScanFieldAttributeCodes("                                        ",
                                  "XXXXYYYYSUNI                            ", &a, &s, &i);
    EXPECT_EQ(i, 'Y');
}

// Reads x_usedll.dat from a directory under the repository root, finds entries by DLL and entry
// alias, then writes prototypes and copies skeletons to one stream.
TEST(UserDlls, ReadFindWriteAndCopy)
{
    SampleEnv env;
    // The path "\\UDLL\\" given to the reader names this directory under the test's root.
    std::filesystem::path dir = std::filesystem::path(env.root()) / "UDLL";
    std::filesystem::create_directories(dir);
    // DLLNAM starts a DLL and ENTNAM an entry of the last DLL; the ALS and SKL lines belong to
    // what was named last; the line starting '*' is skipped.
    std::ofstream(dir / "x_usedll.dat") << "* user DLLs\n"
                                           "DLLNAM=MATHLIB\n"
                                           "DLLALS=MATH\n"
                                           "ENTNAM=SQRT\n"
                                           "ENTALS=ROOT\n"
                                           "ENTSKL=sqrt.s\n"
                                           "ENTNAM=ABS\n"
                                           "ENTALS=ABSVAL\n"
                                           "DLLNAM=STRLIB\n"
                                           "DLLALS=STR\n"
                                           "ENTNAM=UPPER\n"
                                           "ENTALS=UP\n";
    // The skeleton has a CRLF line end; the expected copy below has only "\n".
    std::ofstream(dir / "sqrt.s") << "/* square root */\r\nX_SQRT_BODY\n";
    USEDLL_RECORD* list = nullptr;
    // The reader returns non-null and sets list when the file is read.
    ASSERT_NE(USEDLL_pReadFile("\\UDLL\\", &list), nullptr);
    char dllName[33] = {};
    // "'math'  " finds alias MATH and "Root" finds ROOT: quotes and trailing blanks are dropped
    // and case is ignored; dllName receives the DLL's own name.
    USEDLL_ENTRY* e = USEDLL_pFindEntry(list, "'math'  ", "Root", dllName);
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->szName, "SQRT");
    EXPECT_STREQ(dllName, "MATHLIB");
    // Finding an entry marks it used.
    EXPECT_EQ(e->fUsed, 1);
    // ROOT is an alias of a MATH entry, not a STR one: entries are searched only within the DLL
    // named.
    EXPECT_EQ(USEDLL_pFindEntry(list, "STR", "ROOT", dllName), nullptr);

    char* text = nullptr;
    size_t size = 0;
    // open_memstream collects everything written to out in a growing buffer that fclose finalises.
    FILE* out = open_memstream(&text, &size);
    // One prototype per entry in file order, named X_ plus the DLL's name plus the entry's name.
    USEDLL_WritePrototypes(list, out);
    // 0: every named skeleton was found; only SQRT names one, and the later test shows the count
    // of missing ones.
    EXPECT_EQ(USEDLL_CopySkeletons(list, "\\UDLL\\", out), 0);
    std::fclose(out);
    /* each entry with the built-in function's argument list, the one USE passes */
    const std::string arguments = " (struct X_IDS *,struct X_PRO *,struct X_FUN *,\n"
                                  "    struct X_BIF *,struct X_FLD [],struct X_LIST [],\n"
                                  "    X_SHORT,X_SHORT [],X_SHORT,X_SHORT []);\n";
    // ABS and UPPER name no skeleton, so they add a prototype but no copied text.
    EXPECT_EQ(std::string(text, size), "F_VOID_FUNCTION X_MATHLIBSQRT" + arguments +
                                       "F_VOID_FUNCTION X_MATHLIBABS" + arguments +
                                       "F_VOID_FUNCTION X_STRLIBUPPER" + arguments +
                                       "/* square root */\n"
                                       "X_SQRT_BODY\n");
    std::free(text);
    // FreeList releases all records and sets the pointer to null.
    USEDLL_FreeList(&list);
    EXPECT_EQ(list, nullptr);

    // none starts pointing at something non-null so the test can see the failed read reset it.
    USEDLL_RECORD* none = reinterpret_cast<USEDLL_RECORD*>(&env);
    EXPECT_EQ(USEDLL_pReadFile("\\NOWHERE\\", &none), nullptr);
    EXPECT_EQ(none, nullptr) << "a missing file leaves the list empty";
}

// The routine of an entry is "X_", the DLL's name and the entry's name: a C
// identifier only when both names are made of letters, digits and '_' and
// neither was cut when read (32 characters a name); two DLL and entry
// names whose concatenations agree make one routine, which each finds in
// the other; the prototypes declare each routine that is an identifier once.
TEST(UserDlls, RoutineNamesAreIdentifiersOfTheirNamesWhole)
{
    SampleEnv env;
    std::filesystem::path dir = std::filesystem::path(env.root()) / "UDLL";
    std::filesystem::create_directories(dir);
    // 33 characters, one more than the 32 a name holds.
    const std::string long33 = "L" + std::string(32, 'X');
    // BZMONEY with ROUNDCUR and BZ with MONEYROUNDCUR both concatenate to BZMONEYROUNDCUR; BZ-CASH
    // holds '-', A.B holds '.', and the long DLL name is cut.
    std::ofstream(dir / "x_usedll.dat") << "DLLNAM=BZMONEY\nDLLALS=MONEY\nENTNAM=ROUNDCUR\nENTALS=ROUND\n"
                                           "DLLNAM=BZ\nDLLALS=B2\nENTNAM=MONEYROUNDCUR\nENTALS=R2\n"
                                           "DLLNAM=BZ-CASH\nDLLALS=CASH\nENTNAM=ROUND\nENTALS=R\n"
                                           "DLLNAM=" +
                                               long33 +
                                               "\nDLLALS=LONG\nENTNAM=E1\nENTALS=E\n"
                                               "DLLNAM=PLAIN\nDLLALS=P\nENTNAM=A.B\nENTALS=DOT\nENTNAM=C_1\nENTALS=C\n";
    USEDLL_RECORD* list = nullptr;
    ASSERT_NE(USEDLL_pReadFile("\\UDLL\\", &list), nullptr);
    // One expected outcome per entry, looked up by DLL alias and entry alias.
    struct Row {
        const char* dll;
        const char* entry;
        const char* routine;  // as formed
        int identifier;
        const char* sameAs;  // the DLL of another entry of the same routine, "" none
    };
    // The cut routine: "X_", the 32 characters of the DLL name kept (L and 31 X), then E1.
    const std::string cut = "X_L" + std::string(31, 'X') + "E1";
    const Row rows[] = {
        {"MONEY", "ROUND", "X_BZMONEYROUNDCUR", 1, "BZ"},
        {"B2", "R2", "X_BZMONEYROUNDCUR", 1, "BZMONEY"},
        {"CASH", "R", "X_BZ-CASHROUND", 0, ""},
        {"LONG", "E", cut.c_str(), 0, ""},
        {"P", "DOT", "X_PLAINA.B", 0, ""},
        {"P", "C", "X_PLAINC_1", 1, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.dll) + " " + r.entry);
        // The name buffers take 32 characters and a terminator.
        char dll[33] = {}, routine[USEDLL_ROUTINE_MAX] = {}, other[33] = {};
        const USEDLL_ENTRY* e = USEDLL_pFindEntry(list, r.dll, r.entry, dll);
        ASSERT_NE(e, nullptr);
        // Returns 1 when the routine is a C identifier and 0 when not; the routine is written
        // either way.
        EXPECT_EQ(USEDLL_fRoutineName(dll, e, routine), r.identifier);
        EXPECT_STREQ(routine, r.routine);
        // Looks for another entry forming the same routine and writes that entry's DLL name into
        // other.
        const USEDLL_ENTRY* same = USEDLL_pSameRoutine(list, dll, e, other);
        EXPECT_EQ(same != nullptr, *r.sameAs != '\0');
        if (same)
            EXPECT_STREQ(other, r.sameAs);
    }
    char* text = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    USEDLL_WritePrototypes(list, out);
    std::fclose(out);
    const std::string arguments = " (struct X_IDS *,struct X_PRO *,struct X_FUN *,\n"
                                  "    struct X_BIF *,struct X_FLD [],struct X_LIST [],\n"
                                  "    X_SHORT,X_SHORT [],X_SHORT,X_SHORT []);\n";
    // Only the two identifiers are declared, and BZMONEYROUNDCUR once although two entries form
    // it.
    EXPECT_EQ(std::string(text, size),
              "F_VOID_FUNCTION X_BZMONEYROUNDCUR" + arguments + "F_VOID_FUNCTION X_PLAINC_1" + arguments);
    std::free(text);
    USEDLL_FreeList(&list);
}

// The name of the first DLL the file of the directory names; "" when none.
std::string firstDllOf(const char* directory)
{
    // When the read fails the list stays null and the name is "".
    USEDLL_RECORD* list = nullptr;
    USEDLL_pReadFile(directory, &list);
    const std::string name = list ? list->szName : "";
    USEDLL_FreeList(&list);
    return name;
}

// A job reads the file once (its directory spelt with a separator doubled
// is the same directory); what the job writes through its file work is read
// again, and after the job the file is read as it stands.
TEST(UserDlls, AJobReadsTheFileOnceAndSeesItsOwnWrites)
{
    SampleEnv env;
    const std::filesystem::path file = std::filesystem::path(env.root()) / "UDLL" / "x_usedll.dat";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "DLLNAM=FIRST\n";
    // Starts the job's file work; reads of the DLL file inside it are made once and kept.
    DosBeginFileWork();
    EXPECT_EQ(firstDllOf("\\UDLL\\"), "FIRST");
    // Written straight to the host file, not through the job's output path.
    std::ofstream(file) << "DLLNAM=OTHER\n";  // by hand, not by the job
    // The doubled separators name the same directory, so the kept first read answers.
    EXPECT_EQ(firstDllOf("\\\\UDLL\\\\"), "FIRST") << "read once in the job";

    std::string host;
    // OutputPath gives the host file the job writes for this repository path; 0 means it was
    // found.
    ASSERT_EQ(dqoz::OutputPath("\\UDLL\\x_usedll.dat", host), 0u);
    // A write to that file counts as the job's own, so the next read takes it.
    std::ofstream(host) << "DLLNAM=WRITTEN\n";
    EXPECT_EQ(firstDllOf("\\UDLL\\"), "WRITTEN") << "the job's own write is read";
    // After the rollback the read gives OTHER, the file written by hand, not the job's write.
    DosRollbackFileWork();
    EXPECT_EQ(firstDllOf("\\UDLL\\"), "OTHER") << "outside a job the file is read as it stands";
}

// A record holds 256 entries; a DLL with more continues in further records of the same name and
// alias.
TEST(UserDlls, ADllOfMoreEntriesThanARecordHoldsGoesOnInTheNext)
{
    SampleEnv env;
    std::filesystem::path dir = std::filesystem::path(env.root()) / "UDLL";
    std::filesystem::create_directories(dir);
    {
        std::ofstream f(dir / "x_usedll.dat");
        f << "DLLNAM=BIGLIB\nDLLALS=BIG\n";
        // 300 entries: 256 fill the first record and 44 go into the second.
        for (int i = 1; i <= 300; ++i) {
            f << "ENTNAM=E" << i << "\n";
            if (i % 2 == 0)  // every other entry without alias or skeleton
                f << "ENTALS=A" << i << "\n";
        }
        f << "DLLNAM=LAST\nDLLALS=L\nENTNAM=ONLY\n";
    }
    USEDLL_RECORD* list = nullptr;
    ASSERT_NE(USEDLL_pReadFile("\\UDLL\\", &list), nullptr);
    ASSERT_NE(list->pNext, nullptr);
    // 256 in the first record and 300 - 256 = 44 in the second.
    EXPECT_EQ(list->ulEntries, 256u);
    EXPECT_EQ(list->pNext->ulEntries, 44u);
    EXPECT_STREQ(list->pNext->szName, "BIGLIB") << "the next record is the same DLL's";
    EXPECT_STREQ(list->pNext->szAlias, "BIG");
    char dllName[33] = {};
    // A298 lies in the second record (298 > 256) and is found from the list's head, so the find
    // goes on through the following records.
    USEDLL_ENTRY* e = USEDLL_pFindEntry(list, "BIG", "A298", dllName);
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->szName, "E298");
    EXPECT_STREQ(dllName, "BIGLIB");
    // The second record starts at E257, so E299 is at index 299 - 257 = 42.
    const USEDLL_ENTRY& bare = list->pNext->aEntries[42];  // E299
    EXPECT_STREQ(bare.szName, "E299");
    // Odd entries have no ENTALS line, so their alias and skeleton are empty and the entry is not
    // yet used.
    EXPECT_STREQ(bare.szAlias, "");
    EXPECT_STREQ(bare.szSkeleton, "");
    EXPECT_EQ(bare.fUsed, 0);
    // LAST, the next DLL, starts a record of its own after BIGLIB's two.
    ASSERT_NE(list->pNext->pNext, nullptr);
    EXPECT_STREQ(list->pNext->pNext->szName, "LAST");
    EXPECT_EQ(list->pNext->pNext->pNext, nullptr);

    char* text = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    // 0 missing: no entry names a skeleton, so nothing is written either.
    EXPECT_EQ(USEDLL_CopySkeletons(list, "\\UDLL\\", out), 0) << "no entry names a skeleton";
    std::fclose(out);
    EXPECT_EQ(size, 0u);
    std::free(text);
    USEDLL_FreeList(&list);
}

// The skeletons missing are counted up to 32,767: a DLL of 32,768 entries naming
// absent skeletons (its records follow one another) counted -32,768 before.
TEST(UserDlls, MissingSkeletonsAreCountedUpToTheirMost)
{
    // 32,768 entries, each naming a skeleton that does not exist, fill 32,768 / 256 = 128 records
    // of the same DLL.
    SampleEnv env;
    std::filesystem::path dir = std::filesystem::path(env.root()) / "UDLL";
    std::filesystem::create_directories(dir);
    {
        std::ofstream f(dir / "x_usedll.dat");
        f << "DLLNAM=BIGLIB\nDLLALS=BIG\n";
        for (int i = 1; i <= 32768; ++i)
            f << "ENTNAM=E" << i << "\nENTSKL=absent" << i << ".s\n";
    }
    USEDLL_RECORD* list = nullptr;
    ASSERT_NE(USEDLL_pReadFile("\\UDLL\\", &list), nullptr);
    char* text = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    // The result stops at 32,767 though 32,768 skeletons are missing.
    EXPECT_EQ(USEDLL_CopySkeletons(list, "\\UDLL\\", out), 32767);
    std::fclose(out);
    EXPECT_EQ(size, 0u) << "nothing is copied of a skeleton that is not there";
    std::free(text);
    USEDLL_FreeList(&list);
}

}  // namespace
