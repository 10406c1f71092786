// List vectors and tables (point 20), reload counters (2101), user built-in
// function calls (132) and the release of the KEEP_LAST areas (19).
#include "generator/core/tables_fixture.h"

#include "generator/core/components/list_vectors.h"
#include "generator/core/model/definitions.h"
#include "generator/core/model/list_definitions.h"
#include "generator/core/output/services.h"
#include "generator/core/output/static_lists.h"

namespace gencore_test {
namespace {

// Fixture with two helpers that build the expected #define lines and read back the static working
// list.
class ListVectors : public TablesFixture {
protected:
    std::string vectorNumber(const std::string& name, int n)
    {
        // Pads "#define name" with blanks to 60 characters and appends the number. "#define
        // V_LIST_ONEA" is 19 characters, so 41 blanks come before the 0.
        std::string line = "#define " + name;
        line.resize(60, ' ');
        return line + std::to_string(n);
    }
    std::vector<std::string> staticDeclarations()
    {
        std::vector<std::string> all;
        // Each entry is its declaration, plus " = " and its initialiser when it has one. X_SHORT
        // X_ErrorCount_1 has none.
        for (const GEN_STATIC_ENTRY& e : CGEN_StaticWorkingList(0))
            all.push_back(std::string(e.cDeclaration) + (e.cInitialiser.empty() ? "" : " = " + std::string(e.cInitialiser)));
        return all;
    }
};

TEST_F(ListVectors, AFunctionWithoutLists)
{
    // With no list defined, the header gets only a blank line, and the first queue, the stg text
    // and the reload counters stay empty.
    begin();
    P3109_WriteListVectors();
    EXPECT_EQ(header(), " \n");
    EXPECT_EQ(queueText(1), "");
    EXPECT_EQ(stg(), "");
    P3109_WriteReloadCounters();
    EXPECT_EQ(mainText(), "");

    P3109_State().cTarget = GEN_TARGET_CSHARP;
    // C# still writes the four counts as 0 and a null list definition array.
    P3109_WriteListVectors();
    EXPECT_EQ(queueText(1),
              "public const int TOTAL_LISTS = 0;\npublic const int FUNCTION_TOTAL_LISTS = 0;\n"
              "public const int FUNCTION_TOTAL_LL1_LISTS = 0;\npublic const int FUNCTION_TOTAL_LL2_LISTS = 0;\n"
              "   private static X_LIST[] FUNCTION_LIST_DEF = null;\n");
}

TEST_F(ListVectors, TwoLevelOneAndThreeLevelTwoLists)
{
    ctx.lZoph2Used = 1;
    begin();
    // Version 1 marks a level-two list and 0 a level-one list; the two kinds are interleaved on
    // purpose.
    for (const auto& [name, version] :
         std::vector<std::pair<const char*, int>>{{"TWOA", 1}, {"ONEA", 0}, {"TWOB", 1}, {"ONEB", 0}, {"TWOC", 1}})
        P3109_NewListDefinition(name, 'W', version);
    P3109_WriteListVectors();
    const std::string s = stg();
    int n = 0;
    // Level-one lists are numbered first in the order they were defined, then level two: ONEA 0,
    // ONEB 1, TWOA 2, TWOB 3, TWOC 4.
    for (const char* name : {"V_LIST_ONEA", "V_LIST_ONEB", "V_LIST_TWOA", "V_LIST_TWOB", "V_LIST_TWOC"})
        EXPECT_NE(s.find(vectorNumber(name, n++)), std::string::npos) << name << "\n" << s;
    // The ZOPH list section is written before the ZOPHX one.
    EXPECT_LT(s.find("/* ZOPH Lists"), s.find("/* ZOPHX Lists"));
    const std::string q = queueText(1);
    const size_t one = q.find("   static X_LIST_1 FUNCTION_LIST_DEF [] = {\n       \"ONEA\"");
    const size_t two = q.find("   };\n   \n   static X_LIST_2 FUNCTION_LIST_DEF_2 [] = {\n       \"TWOA\",'W',-1,");
    EXPECT_NE(one, std::string::npos) << q;
    EXPECT_NE(two, std::string::npos) << q;
    // The search starts at each table's start, so ONEB must follow ONEA in the level-one table and
    // TWOC must follow TWOA in the level-two one; later entries open with a comma.
    EXPECT_NE(q.find("      ,\"ONEB\"", one), std::string::npos);
    EXPECT_NE(q.find("      ,\"TWOC\"", two), std::string::npos);
    // The counts are 5 in all, 2 of level one and 3 of level two.
    EXPECT_NE(q.find(vectorNumber("FUNCTION_TOTAL_LISTS", 5)), std::string::npos) << q;
    EXPECT_NE(q.find(vectorNumber("FUNCTION_TOTAL_LL1_LISTS", 2)), std::string::npos);
    EXPECT_NE(q.find(vectorNumber("FUNCTION_TOTAL_LL2_LISTS", 3)), std::string::npos);
    // Each argument line after the first is indented by 3 blanks and then 27 more, lining up under
    // the call's opening parenthesis.
    const std::string indent(27, ' ');
    EXPECT_EQ(queueText(6), "   X_Create_List_Instances_2 (pX_Ids,\n   " + indent + "pX_Pro,\n   " + indent +
                                "pX_Fun,\n   " + indent + "(X_SHORT) FUNCTION_TOTAL_LL1_LISTS,\n   " + indent +
                                "&(FUNCTION_LIST_DEF[0]),\n   " + indent + "(X_SHORT) FUNCTION_TOTAL_LL2_LISTS,\n   " +
                                indent + "&(FUNCTION_LIST_DEF_2[0]),\n   " + indent + "ppX_List);\n");

    // Emptying queues[0] empties what queueText(1) returns, so cs holds only the C# pass.
    P3109_State().out.queues[0].clear();
    P3109_State().cTarget = GEN_TARGET_CSHARP;
    P3109_WriteListVectors();
    const std::string cs = queueText(1);
    // The C# arrays are sized by the counts of each level, 2 and 3.
    EXPECT_NE(cs.find("   private static X_LIST[] FUNCTION_LIST_DEF = new X_LIST[2]{\n"), std::string::npos) << cs;
    /* static: the set-up routine that makes the instances is a static method */
    EXPECT_NE(cs.find("   private static X_LIST[] FUNCTION_LIST_DEF_2 = new X_LIST[3]{\n"), std::string::npos);
}

TEST_F(ListVectors, OnlyLevelTwoLists)
{
    ctx.lZoph2Used = 1;
    begin();
    P3109_NewListDefinition("TWOA", 'W', 1);
    P3109_WriteListVectors();
    const std::string q = queueText(1);
    EXPECT_NE(q.find(" */\n \n   static X_LIST_2 FUNCTION_LIST_DEF_2 [] = {\n"), std::string::npos) << q;
    // With no level-one list, the level-one table is not written at all.
    EXPECT_EQ(q.find("FUNCTION_LIST_DEF ["), std::string::npos);
    const std::string six = queueText(6);
    // In the creation call, pX_NULL takes the place of the level-one table's address.
    EXPECT_NE(six.find("pX_NULL,\n"), std::string::npos) << six;
    EXPECT_NE(six.find("&(FUNCTION_LIST_DEF_2[0]),\n"), std::string::npos);
    // Emptying queues[5] clears queue 6, so the C# call is read alone; there the missing table is
    // null.
    P3109_State().out.queues[5].clear();
    P3109_State().cTarget = GEN_TARGET_CSHARP;
    P3109_WriteListVectors();
    EXPECT_NE(queueText(6).find(std::string(27, ' ') + "null,\n"), std::string::npos) << queueText(6);
}

TEST_F(ListVectors, MapsAndStaticWorkingVariables)
{
    begin();
    GEN_LIST_DEFINITION& l = P3109_NewListDefinition("ORD", 'W', 0);
    // Each map row is the field's vector name and its number, -1 or 3, written in the order the
    // fields were added.
    l.fields.push_back({"CUSTNO    ", "V_LF_ORD_CUSTNO", "V_FIELD_CUSTNO", -1});
    l.fields.push_back({"CREDIT    ", "V_LF_ORD_CREDIT", "V_FIELD_CREDIT", 3});
    GEN_EMITTER_FLAGS& e = P3109_State().emit;
    e.cCallFunction = 'Y';
    e.cValidation = 'Y';
    e.sBeginChecks = 2;
    e.cWorkDouble = 'Y';
    e.keepLastAreas = {"ORDFILE"};
    e.cLastIoStatus = 'Y';
    e.fileAccessBlocks = {{"ORDFILE", "ORDDB", "ORDERS", "ORDLIB"}};
    e.pointOverrides = {"X_Point_ORDxLIB"};
    e.workFields = {{"dWork1", "X_DOUBLE", ""}, {"chWork", "X_CHAR", "10"}};
    // Only entries added by the call are compared, since the list already holds entries before it.
    const size_t before = CGEN_StaticWorkingList(0).size();
    P3109_WriteListVectors();
    EXPECT_NE(queueText(1).find("   static struct X_LMAP X_LMap_ORD[] = {\n       V_FIELD_CUSTNO,-1\n"
                                "      ,V_FIELD_CREDIT,3\n   };\n"),
              std::string::npos)
        << queueText(1);
    const std::vector<std::string> all = staticDeclarations();
    // The cast gives the iterator offset a signed type.
    const std::vector<std::string> added(all.begin() + static_cast<long>(before), all.end());
    // One keep-last area gives X_KLast[1] with its count initialised to 1. The point override's
    // initialiser is an #if block whose lines end in \r\n inside the single string.
    EXPECT_EQ(
        added,
        (std::vector<std::string>{
            "X_VCHAR vchCallFunction[X_FUNCTION_NAME_LEN + 1]", "X_YES_NO fchFieldAccepted[X_VECTOR_TOTAL]",
            "X_SHORT X_ErrorCount_1", "X_SHORT X_ErrorCount_2",
            "X_LONG X_ErrorTotal = INSTANCE(X_ErrorTotal) = 0;", "X_DOUBLE dWorkDouble = INSTANCE(dWorkDouble) = 0.0;",
            "X_CHAR chListEntryMode", "struct X_KEEP_LAST X_KLast[1]", "X_SHORT scX_KLast = INSTANCE(scX_KLast) = 1;",
            "X_CHAR chEntryChanged", "X_VCHAR vchLastIOStatus[X_DBM_RETURN_CODE_LEN + 1]",
            "struct X_DBM * pORDFILE = INSTANCE(pORDFILE) = pX_NULL;", "struct X_CONNECT_DATABASE * ORDDB",
            "X_POINT_FILE X_Point_ORDxLIB = #if defined X_OPERATING_SYSTEM_ISERIES\r\n"
            "   INSTANCE(X_Point_ORDxLIB.vchFilePoint)[0] = LOVAL;\r\n"
            "   INSTANCE(X_Point_ORDxLIB.vchLibrary)[0] = LOVAL;\r\n"
            "   INSTANCE(X_Point_ORDxLIB.vchMember)[0] = LOVAL;\r\n   #endif",
            "X_DOUBLE dWork1 = INSTANCE(dWork1) = 0.0;", "X_CHAR chWork[10]"}));
}

TEST_F(ListVectors, ReloadCountersOfBrowseListsWithACounter)
{
    begin();
    // Only BRW gets a block: NOCOUNT is a browse list with no counter text, and WORK has a counter
    // but is of kind 'W'.
    P3109_NewListDefinition("BRW", 'B', 0).texts[0] = "V_FIELD_LSTCNT";
    P3109_NewListDefinition("NOCOUNT", 'B', 0);
    P3109_NewListDefinition("WORK", 'W', 0).texts[0] = "V_FIELD_WRKCNT";
    P3109_WriteReloadCounters();
    // The 42 dashes match the title "Reload Counter for Browse Lists (Web Only)", which is 42
    // characters long.
    const std::string dashes(42, '-');
    EXPECT_EQ(mainText(), "    \n   /* " + dashes + " */\n   /* Reload Counter for Browse Lists (Web Only) */\n   /* " +
                              dashes +
                              " */\n    \n      {\n"
                              "         if (pX_Ids->chExecutionState == X_EXECUTION_STATE_SERVER_WEB_JOB )\n"
                              "         {\n            X_Vec_Set_from_Long(pX_Ids,pX_Pro,pX_Fun,\n"
                              "               pX_Fld,V_FIELD_LSTCNT,\n"
                              "               pX_List[V_LIST_BRW].sCurrentEntrys);\n         }\n      }\n\n");
    // The indent is back at 0 after the block.
    EXPECT_EQ(P3109_State().out.usIndent, 0);
}

TEST_F(ListVectors, UserBuiltInFunctionCalls)
{
    begin();
    GEN_BIF_DEFINITION* vat = nullptr;
    // Built-in names are padded, so they are trimmed before comparing.
    for (GEN_BIF_DEFINITION& b : P3109_ProcessDefinitions().bifs)
        if (P3109_TrimRight(b.name) == "DEM_ADD_VAT")
            vat = &b;
    ASSERT_NE(vat, nullptr);
    vat->cUsed = 'Y';
    P3109_WriteUserBifCalls();
    // The used built-in 901 is called only while its _Called flag is YES, with shut-down and
    // return code set, and the flag is then reset to NO.
    EXPECT_EQ(mainText(),
              "if ( pX_Fun->chShutDown == YES || pX_Fun->chError == YES )\n{\n"
              "   if (INSTANCE(X_BuiltIn_901_Called) == YES)\n   {\n      struct X_BIF X_BuiltIn;\n    \n"
              "      X_BuiltIn.sUID = 901;\n      X_BuiltIn.chShutDown = YES;\n"
              "      X_BuiltIn.chReturnCode = YES;\n    \n"
              "      X_BuiltIn_901( pX_Ids, pX_Pro, pX_Fun, &(X_BuiltIn), pX_Fld, pX_List,\n"
              "          0, pX_NULL, 0, pX_NULL );\n    \n      INSTANCE(X_BuiltIn_901_Called) = NO;\n   }\n}\n");

    /* at a nesting depth of 12 the block keeps the indent */
    vat->cUsed = 'N';
    P3109_State().out.sDepth = 12;
    P3109_State().out.usIndent = 9;
    const std::string before = mainText();
    // A column of 6 gives six leading blanks. Only text after the earlier output is compared; with
    // nothing used, the guard's braces are empty.
    P3109_State().skel.usColumn = 6;
    P3109_WriteUserBifCalls();
    EXPECT_EQ(mainText().substr(before.size()),
              "      if ( pX_Fun->chShutDown == YES || pX_Fun->chError == YES )\n      {\n      }\n");
    // The indent of 9 and depth of 12 stand as they were after the call.
    EXPECT_EQ(P3109_State().out.usIndent, 9);
    EXPECT_EQ(P3109_State().out.sDepth, 12);
}

TEST_F(ListVectors, KeepLastAreasAreReleased)
{
    begin();
    // With no keep-last areas, nothing is written.
    P3109_WriteKeepLastFree();
    EXPECT_EQ(mainText(), "");
    P3109_State().emit.keepLastAreas = {"ORD"};
    P3109_State().skel.usColumn = 3;
    P3109_WriteKeepLastFree();
    // Area ORD is the first, so its tracking area is X_KLast[0], released with ORD's fetch keys
    // and data and its entries pointer reset to pX_NULL. The column of 3 gives the outer indent.
    EXPECT_EQ(mainText(), "    \n   /* Free all \"KEEP_LAST\" tracking areas */\n    \n   {\n"
                          "      X_Free_Last( pX_Ids, pX_Pro, pX_Fun, pX_Fld, &(INSTANCE(X_KLast[0])),\n"
                          "           INSTANCE_S3(scFetch_Keys_ORD), INSTANCE_S3(Fetch_Keys_ORD),\n"
                          "           INSTANCE_S3(scFetch_Data_ORD), INSTANCE_S3(Fetch_Data_ORD) );\n"
                          "      INSTANCE(X_KLast[0].pEntries) = pX_NULL;\n      \n   }\n");
    // The indent is back at 0 after the block.
    EXPECT_EQ(P3109_State().out.usIndent, 0);
}

}  // namespace
}  // namespace gencore_test
