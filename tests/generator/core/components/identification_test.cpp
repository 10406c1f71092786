// The identification table (point 66) and the function definition record
// (point 7) of a generated module, in C and C#; expected lines written out
// by hand.
#include "generator/core/gen_fixture.h"

#include "dqov/runcontrol/work_records.h"
#include "generator/core/components/identification.h"
#include "generator/core/model/definitions.h"

namespace gencore_test {
namespace {

// Fixture giving each test a module whose function is ABC in process PROCX, with a helper that
// captures what a point writes to the main output so the test can compare it as one string.
class Identification : public GenFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first and the module fields are set after it, so ABC and PROCX are
        // the values in force when a point writes.
        GenFixture::SetUp();
        setUp();
        GEN_MODULE_STATE& g = P3109_State();
        // The C table shows this value as the object name padded to seven characters, "ABC    ",
        // and the process below as the extension padded to ten, "PROCX     ".
        g.function = "ABC";
        g.process = "PROCX";
        // The C name becomes the DLL name as written, "ABC", unless a compound member's pass
        // number takes its place.
        g.cName = "ABC";
    }

    /* What a point writes on the main output, blank and line end of each
       line written as "\n". */
    template <typename F> std::string mainOutput(F f)
    {
        Capture capture;
        GEN_MODULE_STATE& g = P3109_State();
        // The capture stream is set only for the call; putting GEN_NO_STREAM back afterwards keeps
        // later writes from reaching a capture that ends when this helper returns.
        g.out.mainOutput = capture.stream();
        f();
        g.out.mainOutput = GEN_NO_STREAM;
        std::string text = capture.text();
        // Each search starts again from the front. A replacement shortens the text by two
        // characters and cannot form a new " \r\n", so the loop ends.
        for (size_t at; (at = text.find(" \r\n")) != std::string::npos;)
            text.replace(at, 3, "\n");
        return text;
    }

    // Returns the text from the first occurrence of start to its end. When start is not there it
    // returns "<start missing>", so a failing EXPECT_EQ shows what was looked for rather than the
    // whole output.
    static std::string from(const std::string& text, const std::string& start)
    {
        const size_t at = text.find(start);
        return at == std::string::npos ? "<" + start + " missing>" : text.substr(at);
    }
};

// The target is C, as set up, so the table is written as static C initialisers closed by a -1,
// pX_NULL row.
TEST_F(Identification, FunctionTableInC)
{
    const std::string text = mainOutput([] { P3109_WriteIdentificationTable(); });
    // Writing the table leaves cKeep at 'N'.
    EXPECT_EQ(P3109_State().skel.cKeep, 'N');
    // rfind with position 0 can only match at index 0, so this checks that the build date block
    // opens the output.
    EXPECT_EQ(text.rfind("   static X_OBJ_ID_BUILD_DATE X_BuildDate =\n   {\n      __DATE__\n   };\n\n", 0), 0u);
    EXPECT_NE(text.find("   static X_OBJ_ID_BUILD_TIME X_BuildTime =\n   {\n      __TIME__\n   };\n\n"),
              std::string::npos);
    // The expected text stops at the opening quote, so the build number's string is not pinned,
    // only its leading 1.
    EXPECT_NE(text.find("   static X_OBJ_ID_BUILD_NUMBER X_BuildNumber =\n   {\n      1,\n      \""),
              std::string::npos);
    // The table lists its rows in the order type, name, extension, DLL, date, time, build number,
    // though the date, time and build number variables are written first.
    EXPECT_EQ(from(text, "   static X_OBJ_ID_OBJECT_TYPE"),
              "   static X_OBJ_ID_OBJECT_TYPE X_ObjType =\n   {\n      \"PF\"\n   };\n\n"
              "   static X_OBJ_ID_OBJECT_NAME X_ObjName =\n   {\n      \"ABC    \"\n   };\n\n"
              "   static X_OBJ_ID_OBJECT_EXT X_ObjExt =\n   {\n      \"PROCX     \"\n   };\n\n"
              "   static X_OBJ_ID_DLL_NAME X_DLLName =\n   {\n      \"ABC\"\n   };\n\n"
              "   static X_OBJ_ID_TABLE IdentificationTable[] =\n   {\n"
              "      X_OBJ_ID_OBJECT_TYPE_OPTION, &X_ObjType,\n"
              "      X_OBJ_ID_OBJECT_NAME_OPTION, &X_ObjName,\n"
              "      X_OBJ_ID_OBJECT_EXT_OPTION, &X_ObjExt,\n"
              "      X_OBJ_ID_DLL_NAME_OPTION, &X_DLLName,\n"
              "      X_OBJ_ID_BUILD_DATE_OPTION, &X_BuildDate,\n"
              "      X_OBJ_ID_BUILD_TIME_OPTION, &X_BuildTime,\n"
              "      X_OBJ_ID_BUILD_NUMBER_OPTION, &X_BuildNumber,\n"
              "      -1, pX_NULL,\n   };\n");
}

/* A compound's member module is named by its pass number (its files
   00000002.*), its code by the identifier made of it: the DLL name is the
   files'. The compound's own last pass is named by its C name. Each answer
   comes from the job's own values, whatever an earlier job's files were. */
TEST_F(Identification, CompoundMemberNamesTheDllOfItsFiles)
{
    // A compound run of three passes whose component name is padded to ten characters.
    ctx.lComponentRun = 1;
    ctx.lCompoundComponent = 1;
    ctx.lPassCount = 3;
    std::memcpy(ctx.acComponent, "SUITE     ", 10);
    // Sets the pass and C name, writes the table, and returns the characters between the DLL
    // name's opening quote and the next quote. For pass 2 that is 00000002.
    const auto dllOf = [this](int32_t pass, const char* cName) {
        ctx.lCurrentPass = pass;
        P3109_State().cName = cName;
        const std::string text = mainOutput([] { P3109_WriteIdentificationTable(); });
        const std::string start = "   static X_OBJ_ID_DLL_NAME X_DLLName =\n   {\n      \"";
        const size_t at = text.find(start);
        return at == std::string::npos ? std::string("<missing>")
                                       : text.substr(at + start.size(), text.find('"', at + start.size()) - at - start.size());
    };
    // The DLL name is the eight-digit pass number, not the C name: "X0000002" gives "00000002"
    // without the leading X.
    EXPECT_EQ(dllOf(2, "X0000002"), "00000002");
    EXPECT_EQ(dllOf(1, "X0000001"), "00000001");
    // Pass 3 is the last of lPassCount 3, so the C name SUITE is written.
    EXPECT_EQ(dllOf(3, "SUITE"), "SUITE");
}

TEST_F(Identification, ComponentTableInCSharpIsFilledByIndex)
{
    ctx.lComponentRun = 1;
    std::memcpy(ctx.acComponent, "ORDERS    ", 10);
    // The target is put back to C at once, so the state leaves the test as it came in.
    P3109_State().cTarget = GEN_TARGET_CSHARP;
    const std::string text = mainOutput([] { P3109_WriteIdentificationTable(); });
    P3109_State().cTarget = GEN_TARGET_C;
    EXPECT_NE(text.find("   X_OBJ_ID_BUILD_DATE X_BuildDate = new X_OBJ_ID_BUILD_DATE\n   (\n      __DATE__\n   );\n"),
              std::string::npos);
    // In C# the component run gives object type "DF", the trimmed name "ORDERS" and an empty
    // extension. The array is sized by X_OBJ_ID_MAX_OPTIONS with no -1 end row, and the build
    // number goes to index 8, right after 5.
    EXPECT_EQ(
        from(text, "   X_OBJ_ID_OBJECT_TYPE"),
        "   X_OBJ_ID_OBJECT_TYPE X_ObjType = new X_OBJ_ID_OBJECT_TYPE\n   (\n      \"DF\"\n   );\n\n"
        "   X_OBJ_ID_OBJECT_NAME X_ObjName = new X_OBJ_ID_OBJECT_NAME\n   (\n      \"ORDERS\"\n   );\n\n"
        "   X_OBJ_ID_OBJECT_EXT X_ObjExt = new X_OBJ_ID_OBJECT_EXT\n   (\n      \"\"\n   );\n\n"
        "   X_OBJ_ID_DLL_NAME X_DLLName = new X_OBJ_ID_DLL_NAME\n   (\n      \"ABC\"\n   );\n\n"
        "   X_OBJ_ID_TABLE[] IdentificationTable = new X_OBJ_ID_TABLE[X_OidStr.X_OBJ_ID_MAX_OPTIONS];\n"
        "      IdentificationTable[0] = new X_OBJ_ID_TABLE( X_OidStr.X_OBJ_ID_OBJECT_TYPE_OPTION, X_ObjType );\n"
        "      IdentificationTable[1] = new X_OBJ_ID_TABLE( X_OidStr.X_OBJ_ID_OBJECT_NAME_OPTION, X_ObjName );\n"
        "      IdentificationTable[2] = new X_OBJ_ID_TABLE( X_OidStr.X_OBJ_ID_OBJECT_EXT_OPTION, X_ObjExt );\n"
        "      IdentificationTable[3] = new X_OBJ_ID_TABLE( X_OidStr.X_OBJ_ID_DLL_NAME_OPTION, X_DLLName );\n"
        "      IdentificationTable[4] = new X_OBJ_ID_TABLE( X_OidStr.X_OBJ_ID_BUILD_DATE_OPTION, X_BuildDate );\n"
        "      IdentificationTable[5] = new X_OBJ_ID_TABLE( X_OidStr.X_OBJ_ID_BUILD_TIME_OPTION, X_BuildTime );\n"
        "      IdentificationTable[8] = new X_OBJ_ID_TABLE( X_OidStr.X_OBJ_ID_BUILD_NUMBER_OPTION, X_BuildNumber );\n");
}

TEST_F(Identification, RowBeyondTheTemplateIsRefused)
{
    const std::string text = mainOutput([] {
        const GEN_STREAM out = P3109_State().out.mainOutput;
        // The writer lambda passes each line on to P3109_WriteFileLine with 1 as its first
        // argument. The build stamp variables go first, so the output is not empty before MARK.
        IDTAB_WriteBuildStampVariables([](GEN_STREAM s, std::string_view l) { P3109_WriteFileLine(1, l, s); }, out,
                                       GEN_TARGET_C);
        P3109_WriteFileLine(1, "MARK", out);
        // Row 11 lies beyond the template and row -1 before it; each call returns 0.
        EXPECT_EQ(IDTAB_WriteVariableInitialiser(11, "X", GEN_TARGET_C), 0);
        EXPECT_EQ(IDTAB_WriteVariableInitialiser(-1, "X", GEN_TARGET_C), 0);
    });
    // The output still ends in "MARK\n", so neither refused row wrote a line after the mark.
    EXPECT_EQ(text.substr(text.size() - 5), "MARK\n");
}

// The C record with both usage flags, no messages, web event and strict null assignment set. Its
// third line reads YES,NO,NO, where the C# record below, with none of these set, reads NO,NO,YES.
TEST_F(Identification, FunctionDefinitionRecord)
{
    GEN_DEFINITIONS& d = P3109_Definitions();
    d.x20rcl = "H";
    d.sysflags[SF_HEAVYUSAGE] = 'Y';
    d.sysflags[SF_LIGHTUSAGE] = 'Y';
    d.sysflags[SF_NOMESSAGES] = 'Y';
    d.sysflags[SF_WEBEVENT] = 'Y';
    // 'S' puts FuncIsStrictSqlNullAssign in the fourth place of the state word.
    d.sysflags[SF_STRICT_NULL_ASSIGN] = 'S';
    // lZophxUsed puts FuncIsZophxUsed in the third place of the state word.
    ctx.lZophxUsed = 1;
    // Both field names are written as given, in the first and eighth values of the record's sixth
    // line.
    P3109_State().cursorLocationField = "V_FIELD_CURLOCdFN";
    P3109_State().ioModeField = "V_NOT_AVAILABLE";
    const std::string text = mainOutput([] { P3109_WriteFunctionDefinition(); });
    // The state word's places are language level two, full ZOPHX, ZOPHX, strict null assignment
    // and sizing info. This record also reads TRUE as the second value of its last line, where the
    // other records in this file read FALSE.
    EXPECT_EQ(text, "     X_FUN_V18,\n"
                    "     \"PROCX\",\"ABC\",\"\",\n"
                    "     \"\",0,YES,NO,NO,'D',NO,NO,\n"
                    "     \"  \",\"00\",\"00\",\"00\",\"00\",\"00\",\n"
                    "     NO,0,pX_NULL,NO,\n"
                    "     V_FIELD_CURLOCdFN,0,pX_NULL,0,pX_NULL,0,pX_NULL,V_NOT_AVAILABLE,0,pX_NULL,\n"
                    "     pX_NULL,pX_NULL,FALSE,FALSE,pX_NULL,0,pX_NULL,0,0,FALSE,0,0,pX_NULL,pX_NULL,pX_NULL,\n"
                    "     -1,TRUE,-1,FALSE,FALSE,pX_NULL,0,( 0 | 0 | FuncIsZophxUsed | FuncIsStrictSqlNullAssign | "
                    "FuncIsSizingInfoInGlobals),pX_NULL,0,pX_NULL\n");
}

/* The state word names the state of a run at language level two, and that of
   ZOPH2 use, in both targets: the C names as the run time defines them, the C#
   ones as members of XFUNCTIONSTATE; a state the run lacks is 0 in its place. */
TEST_F(Identification, FunctionDefinitionStateOfLevelTwo)
{
    P3109_Definitions().x20rcl = "H";
    // Both fields get the same name, which keeps the record's sixth line out of what lastLine
    // returns.
    P3109_State().cursorLocationField = P3109_State().ioModeField = "V_NOT_AVAILABLE";
    ctx.lLanguageLevelTwo = 1;
    // Searching back from size minus 2 skips the final newline and finds the one before it, so the
    // last line is returned with its newline. Each call writes a new record, so changes to ctx
    // between calls show.
    const auto lastLine = [this] {
        const std::string text = mainOutput([] { P3109_WriteFunctionDefinition(); });
        const size_t from = text.rfind('\n', text.size() - 2);
        return text.substr(from + 1);
    };
    // With only language level two set, the first place is named and the three after it are 0.
    EXPECT_EQ(lastLine(), "     -1,FALSE,-1,FALSE,FALSE,pX_NULL,0,( FuncIsLanguageLevelTwo | 0 | 0 | 0 | "
                          "FuncIsSizingInfoInGlobals),pX_NULL,0,pX_NULL\n");
    // Adding ZOPH2 use names FuncIsFullZophxUsed in the second place.
    ctx.lZoph2Used = 1;
    EXPECT_EQ(lastLine(),
              "     -1,FALSE,-1,FALSE,FALSE,pX_NULL,0,( FuncIsLanguageLevelTwo | FuncIsFullZophxUsed | 0 | 0 | "
              "FuncIsSizingInfoInGlobals),pX_NULL,0,pX_NULL\n");
    P3109_State().cTarget = GEN_TARGET_CSHARP;
    const std::string csharp = lastLine();
    P3109_State().cTarget = GEN_TARGET_C;
    // In C# each name is a member of XFUNCTIONSTATE, the word is cast with (int), and each pX_NULL
    // becomes null.
    EXPECT_EQ(csharp,
              "     -1,FALSE,-1,FALSE,FALSE,null,0, (int) ( XFUNCTIONSTATE.FuncIsLanguageLevelTwo | "
              "XFUNCTIONSTATE.FuncIsFullZophxUsed | 0 | 0 | XFUNCTIONSTATE.FuncIsSizingInfoInGlobals),null,0,null\n");
    // With level two cleared, the ZOPH2 name stays and the first place drops back to 0.
    ctx.lLanguageLevelTwo = 0;
    EXPECT_EQ(lastLine(), "     -1,FALSE,-1,FALSE,FALSE,pX_NULL,0,( 0 | FuncIsFullZophxUsed | 0 | 0 | "
                          "FuncIsSizingInfoInGlobals),pX_NULL,0,pX_NULL\n");
}

TEST_F(Identification, FunctionDefinitionRecordInCSharp)
{
    P3109_Definitions().x20rcl = "H";
    /* a rename of two used fields is a row of the rename table the record
       names; one whose new name the function never uses is no row */
    defineField("CUSTNAM", 'A', 30, 0);
    defineField("FLWCNAM", 'A', 30, 0);
    useField("CUSTNAM", "FL", "CUSTNAM");
    useField("FLWCNAM", "FL", "FLWCNAM");
    // Names are padded to ten characters. Only the first row renames to a field the function uses,
    // FLWCNAM, so the record ends with a count of 1 and aRenames.
    P3109_Definitions().renames = {{"CUSTMST   ", "CUSTNAM   ", "FLWCNAM   "},
                                   {"CUSTMST   ", "CUSTNO    ", "NOTUSED   "}};
    P3109_State().cursorLocationField = P3109_State().ioModeField = "V_NOT_AVAILABLE";
    P3109_State().cTarget = GEN_TARGET_CSHARP;
    const std::string text = mainOutput([] { P3109_WriteFunctionDefinition(); });
    P3109_State().cTarget = GEN_TARGET_C;
    EXPECT_EQ(text,
              "     X_FunStr.X_FUN_V18,\n"
              "     \"PROCX\",\"ABC\",\"\",\n"
              "     \"\",0,NO,NO,YES,'D',NO,NO,\n"
              "     \"  \",new X_FUN_UKEY[5]{ new X_FUN_UKEY(\"00\"),new X_FUN_UKEY(\"00\"),new X_FUN_UKEY(\"00\"),"
              "new X_FUN_UKEY(\"00\"),new X_FUN_UKEY(\"00\") },\n"
              "     NO,0,null,NO,\n"
              "     V_NOT_AVAILABLE,0,null,0,null,0,null,V_NOT_AVAILABLE,0,null,\n"
              "     null,null,0,FALSE,null,0,null,0,0,FALSE,0,0,null,null,null,\n"
              "     -1,FALSE,-1,FALSE,FALSE,null,0, (int) ( 0 | 0 | 0 | 0 | "
              "XFUNCTIONSTATE.FuncIsSizingInfoInGlobals),null,1,aRenames\n");
    // The rows are cleared once the record is checked; the C records above end with 0,pX_NULL,
    // meaning no rename table.
    P3109_Definitions().renames.clear();
}

}  // namespace
}  // namespace gencore_test
