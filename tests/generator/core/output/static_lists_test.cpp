// Static working-variable lists, text-literal naming, and the expression
// writers' line sink on the core.
#include "checked_access.h"
#include "generator/core/gen_fixture.h"

#include <deque>
#include <set>

#include "generator/core/output/static_lists.h"
#include "generator/expressions/expr_core_services.h"
#include "generator/expressions/expr_instruction_table.h"

namespace gencore_test {
namespace {

class StaticLists : public GenFixture {
protected:
    void SetUp() override
    {
        GenFixture::SetUp();
        setUp();
        // The lists persist from one call to the next, so each test empties all three lists and
        // their block anchors here, after the base set-up, and starts with no entries and no
        // blocks.
        CGEN_ResetStaticWorkingLists();
    }
};

// Eleven plain entries go to list 1, then a unique entry whose C declaration matches an existing
// one is offered with different initialiser and C# texts. The list must still hold eleven, so
// under the C target the unique check goes by the C declaration alone.
TEST_F(StaticLists, EntriesKeepTheirOrderAcrossBlocksAndUniqueRefusesDuplicates)
{
    // The C and C# declarations are the same text and both initialisers are empty, so each entry
    // only adds a member line.
    for (int i = 1; i <= 11; ++i)
        CGEN_AddStaticWorkingEntry(1, "X_LONG l" + std::to_string(i), "", "X_LONG l" + std::to_string(i), "",
                                   GEN_STATIC_ALWAYS);
    CGEN_AddStaticWorkingEntry(1, "X_LONG l3", "INSTANCE_S2(l3) = 3;", "public int l3", "", GEN_STATIC_UNIQUE);
    // The eleven plain entries are kept; the unique "X_LONG l3" adds nothing although its
    // initialiser and C# declaration are new.
    ASSERT_EQ(CGEN_StaticWorkingList(1).size(), 11u);
    /* ten entries a block: the eleventh starts the second block */
    const std::deque<GEN_STATIC_WORKING_BLOCK>& blocks = CGEN_StaticWorkingBlocks(1);
    ASSERT_EQ(blocks.size(), 2u);
    // The first block counts entries 0 to 9, so the eleventh entry, at index 10, opens a second
    // block with a count of 1.
    EXPECT_EQ(blocks[0].usCount, 10);
    EXPECT_EQ(blocks[0].ulFirst, 0u);
    EXPECT_EQ(blocks[1].usCount, 1);
    EXPECT_EQ(blocks[1].ulFirst, 10u);
    // A list that was never added to has no blocks at all, not one empty block.
    EXPECT_TRUE(CGEN_StaticWorkingBlocks(2).empty());
    Capture c, cs;
    // C declarations go to the first stream and C# declarations to the second. List 1 is written
    // as the struct FUNCTION_STATIC_GLOBAL_2, each member at three blanks, every line ending in CR
    // LF, between the two packing includes.
    CGEN_WriteStaticWorkingDeclarations(1, c.stream(), cs.stream());
    std::string expected = " \r\n"
                           "/* ----------------------------------------------------------------- */\r\n"
                           "/* ------ GLOBALLY SCOPED STATIC WORKING VARIABLE DECLARATIONS ----- */\r\n"
                           "/* ----------------------------------------------------------------- */\r\n"
                           " \r\n#include \"x_strpck.h\" \r\n \r\n"
                           " \r\n"
                           "typedef struct FUNCTION_STATIC_GLOBAL_2\r\n{\r\n";
    for (int i = 1; i <= 11; ++i)
        expected += "   X_LONG l" + std::to_string(i) + ";\r\n";
    expected += "} FUNCTION_STATIC_GLOBAL_2;\r\n \r\n#include \"x_endpck.h\" \r\n \r\n \r\n";
    EXPECT_EQ(c.text(), expected);
    // The C# side is checked only by its start: a class at three blanks whose members sit at six.
    // It holds "X_LONG l1" because the loop passed the same text as the C# declaration.
    EXPECT_NE(cs.text().find("   public class FUNCTION_STATIC_GLOBAL_2\r\n   {\r\n      X_LONG l1;\r\n"),
              std::string::npos);
}

// One declaration and one initialiser for both languages; with the unique
// switch an equal declaration adds nothing, whatever its initialiser.
TEST_F(StaticLists, AVariableOfOneTextForBothLanguages)
{
    // This form takes one declaration and one initialiser and stores each text in both its C and
    // its C# field.
    CGEN_AddStaticWorkingVariable(0, "X_LONG lCount", "INSTANCE(lCount) = 0;", GEN_STATIC_ALWAYS);
    // Refused, because the declaration matches the first entry; the kept initialiser stays "= 0".
    CGEN_AddStaticWorkingVariable(0, "X_LONG lCount", "INSTANCE(lCount) = 1;", GEN_STATIC_UNIQUE);
    // Unique but new, so it is added, with both initialisers empty.
    CGEN_AddStaticWorkingVariable(0, "X_SHORT sOther", "", GEN_STATIC_UNIQUE);
    const std::deque<GEN_STATIC_ENTRY>& list = CGEN_StaticWorkingList(0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].cDeclaration, "X_LONG lCount");
    EXPECT_EQ(list[0].csDeclaration, "X_LONG lCount");
    EXPECT_EQ(list[0].cInitialiser, "INSTANCE(lCount) = 0;");
    EXPECT_EQ(list[0].csInitialiser, "INSTANCE(lCount) = 0;");
    EXPECT_EQ(list[1].csDeclaration, "X_SHORT sOther");
    EXPECT_EQ(list[1].csInitialiser, "");
    /* a list number outside 0 to 2 takes nothing */
    CGEN_AddStaticWorkingVariable(3, "X_LONG lLost", "", GEN_STATIC_ALWAYS);
    EXPECT_EQ(CGEN_StaticWorkingList(0).size(), 2u);
}

// A new block is appended empty and taken by the next entry; the entries
// keep their order whichever block holds them.
TEST_F(StaticLists, ANewBlockTakesTheNextEntry)
{
    CGEN_AddStaticWorkingEntry(2, "X_LONG a", "", "public int a", "", GEN_STATIC_ALWAYS);
    // The new block is appended with a count of 0 and its first index set to the list's current
    // size, 1, so the next entry is counted in it.
    GEN_STATIC_WORKING_BLOCK* block = CGEN_pNewStaticWorkingBlock(2);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->usCount, 0);
    EXPECT_EQ(block->ulFirst, 1u);
    CGEN_AddStaticWorkingEntry(2, "X_LONG b", "", "public int b", "", GEN_STATIC_ALWAYS);
    EXPECT_EQ(block->usCount, 1);
    const std::deque<GEN_STATIC_WORKING_BLOCK>& blocks = CGEN_StaticWorkingBlocks(2);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].usCount, 1);
    // A deque keeps the addresses of its elements when it grows at the end, so the pointer
    // returned earlier is still the second block.
    EXPECT_EQ(&blocks[1], block);
    ASSERT_EQ(CGEN_StaticWorkingList(2).size(), 2u);
    EXPECT_EQ(CGEN_StaticWorkingList(2)[1].cDeclaration, "X_LONG b");
    // Only list numbers 0 to 2 have blocks; any other number gets a null pointer.
    EXPECT_EQ(CGEN_pNewStaticWorkingBlock(-1), nullptr);
    EXPECT_EQ(CGEN_pNewStaticWorkingBlock(3), nullptr);
    /* the reset empties the anchors: the next entry opens a first block */
    CGEN_ResetStaticWorkingLists();
    EXPECT_TRUE(CGEN_StaticWorkingBlocks(2).empty());
    // After the reset, the first entry opens block 0 again with a count of 1.
    CGEN_AddStaticWorkingEntry(2, "X_LONG c", "", "public int c", "", GEN_STATIC_ALWAYS);
    ASSERT_EQ(CGEN_StaticWorkingBlocks(2).size(), 1u);
    EXPECT_EQ(CGEN_StaticWorkingBlocks(2)[0].usCount, 1);
}

TEST_F(StaticLists, InitialisersAtTheColumnAndOnlyWhenGiven)
{
    // With an empty C initialiser, this entry writes no line in either language.
    CGEN_AddStaticWorkingEntry(0, "X_SHORT a", "", "public int a", "", GEN_STATIC_ALWAYS);
    CGEN_AddStaticWorkingEntry(0, "X_SHORT b", "INSTANCE(b) = 2;", "public int b", "pGlobal1.b = 2;",
                               GEN_STATIC_ALWAYS);
    Capture c;
    // The third argument is the indent: six blanks for the C text, then three for the C# text. A
    // target that is neither language writes nothing, so only entry b's two lines appear.
    P3109_WriteStaticWorkingInitialisers(0, c.stream(), 6, GEN_TARGET_C);
    P3109_WriteStaticWorkingInitialisers(0, c.stream(), 3, GEN_TARGET_CSHARP);
    P3109_WriteStaticWorkingInitialisers(0, c.stream(), 3, 'X');
    EXPECT_EQ(c.text(), "      INSTANCE(b) = 2;\r\n   pGlobal1.b = 2;\r\n");
}

TEST_F(StaticLists, OverlongDeclarationIsRefusedWithAFatalMessage)
{
    // A 256-character declaration is refused: nothing enters the list, and one fatal message is
    // counted for later.
    CGEN_AddStaticWorkingEntry(0, std::string(256, 'd'), "", "public int d", "", GEN_STATIC_ALWAYS);
    EXPECT_TRUE(CGEN_StaticWorkingList(0).empty());
    EXPECT_EQ(state.stats.lFatalLater, 1);
}

TEST_F(StaticLists, TextLiteralNames)
{
    // The language is given as "ENG " with a trailing blank; the later "ENG" lookup still matches
    // it, so the blank plays no part in matching.
    CGEN_SetTextLiteralLanguage("X.UTW", "ENG ");
    CGEN_SetTextLiteralPrefix("LANGUAGE");
    const char *ref = nullptr, *decl = nullptr;
    // The define form is named U_, then the prefix, then _TEXT_ and the number. Its reference and
    // its declaration are the same name.
    CGEN_GetTextLiteralDefineName("Hello", nullptr, nullptr, GEN_LITERAL_AS_IS, &ref, &decl);
    EXPECT_STREQ(ref, "U_LANGUAGE_TEXT_1");
    EXPECT_STREQ(decl, "U_LANGUAGE_TEXT_1");
    // The array form is named auchU, then the prefix, then _Text_ and the number, and it is
    // referenced as the address of element 0. Both forms share one counter, so "World" gets 2.
    CGEN_GetTextLiteralArrayName("World", nullptr, nullptr, GEN_LITERAL_AS_IS, &ref, &decl);
    EXPECT_STREQ(ref, "&(auchULANGUAGE_Text_2[0])");
    EXPECT_STREQ(decl, "auchULANGUAGE_Text_2");
    CGEN_GetTextLiteralDefineName("Hello", "ENG", nullptr, GEN_LITERAL_AS_IS, &ref, &decl);
    EXPECT_STREQ(ref, "U_LANGUAGE_TEXT_1");
    // The same text in the other form is another literal and takes the next number, 3.
    CGEN_GetTextLiteralArrayName("Hello", nullptr, nullptr, GEN_LITERAL_AS_IS, &ref, &decl);
    EXPECT_STREQ(decl, "auchULANGUAGE_Text_3");
    // Taken as is, the trailing blanks make a new text (4). Trimmed, it equals "Hello" and gets
    // back number 1.
    CGEN_GetTextLiteralDefineName("Hello  ", nullptr, nullptr, GEN_LITERAL_AS_IS, &ref, &decl);
    EXPECT_STREQ(ref, "U_LANGUAGE_TEXT_4");
    CGEN_GetTextLiteralDefineName("Hello  ", nullptr, nullptr, GEN_LITERAL_TRIMMED, &ref, &decl);
    EXPECT_STREQ(ref, "U_LANGUAGE_TEXT_1");
    // A literal is found by its reference string, and the call answers the stored text.
    EXPECT_STREQ(CGEN_pFindTextLiteral("&(auchULANGUAGE_Text_2[0])", nullptr), "World");
    CGEN_SetTextLiteralPrefix(std::string(21, 'P')); /* too long: the name part stays */
    CGEN_GetTextLiteralDefineName("New", nullptr, nullptr, GEN_LITERAL_AS_IS, &ref, &decl);
    EXPECT_STREQ(ref, "U_LANGUAGE_TEXT_5");
    // Once the language is set again, the prefix is empty and numbering starts from 1, giving
    // U__TEXT_1.
    CGEN_SetTextLiteralLanguage("X.UTW", "FRA");
    CGEN_GetTextLiteralDefineName("Hello", nullptr, nullptr, GEN_LITERAL_AS_IS, &ref, &decl);
    EXPECT_STREQ(ref, "U__TEXT_1");
}

// The registration both forms pass on to: equal texts of one form and
// language share their names; the define and the array form number on.
TEST_F(StaticLists, RegisteringATextLiteral)
{
    CGEN_SetTextLiteralLanguage("X.UTW", "ENG");
    CGEN_SetTextLiteralPrefix("DEMO");
    const char *ref = nullptr, *decl = nullptr, *again = nullptr, *againDecl = nullptr;
    // The fourth argument picks the form: 1 for the array, 0 for the define. The trimmed "Total  "
    // is stored as "Total".
    CGEN_RegisterTextLiteral("Total  ", nullptr, GEN_LITERAL_TRIMMED, 1, &ref, &decl);
    EXPECT_STREQ(ref, "&(auchUDEMO_Text_1[0])");
    EXPECT_STREQ(decl, "auchUDEMO_Text_1");
    // The language written out matches the one set, so the very same reference pointer comes back,
    // not just an equal string.
    CGEN_RegisterTextLiteral("Total", "ENG", GEN_LITERAL_AS_IS, 1, &again, &againDecl);
    EXPECT_EQ(again, ref) << "the same registration";
    CGEN_RegisterTextLiteral("Total", "FRA", GEN_LITERAL_AS_IS, 1, &ref, &decl);
    EXPECT_STREQ(decl, "auchUDEMO_Text_2") << "another language, another literal";
    // The same text and language in the define form is a third literal.
    CGEN_RegisterTextLiteral("Total", nullptr, GEN_LITERAL_AS_IS, 0, &ref, &decl);
    EXPECT_STREQ(ref, "U_DEMO_TEXT_3");
    EXPECT_STREQ(decl, "U_DEMO_TEXT_3");
    ASSERT_EQ(CGEN_TextLiterals().size(), 3u);
    EXPECT_EQ(CGEN_TextLiterals()[1].language, "FRA");
}

// A text registered in one language, then in others and in the first
// again: each language keeps its own literal, whichever was registered last.
TEST_F(StaticLists, ATextLiteralIsFoundUnderItsLanguageAfterOthers)
{
    CGEN_SetTextLiteralLanguage("X.UTW", "ENG");
    CGEN_SetTextLiteralPrefix("LANG");
    const char *english = nullptr, *french = nullptr, *ref = nullptr, *decl = nullptr;
    CGEN_RegisterTextLiteral("Yes", nullptr, GEN_LITERAL_AS_IS, 0, &english, &decl);
    EXPECT_STREQ(english, "U_LANG_TEXT_1");
    CGEN_RegisterTextLiteral("Yes", "FRA", GEN_LITERAL_AS_IS, 0, &french, &decl);
    EXPECT_STREQ(french, "U_LANG_TEXT_2");
    CGEN_RegisterTextLiteral("Yes", nullptr, GEN_LITERAL_AS_IS, 0, &ref, &decl);
    EXPECT_EQ(ref, english) << "the program's language after another";
    // "FR" is compared whole, not as the start of "FRA", so it makes a new literal.
    CGEN_RegisterTextLiteral("Yes", "FR", GEN_LITERAL_AS_IS, 0, &ref, &decl);
    EXPECT_STREQ(ref, "U_LANG_TEXT_3") << "a language that begins like another is another";
    CGEN_RegisterTextLiteral("Yes", "FRA ", GEN_LITERAL_AS_IS, 0, &ref, &decl);
    EXPECT_EQ(ref, french) << "its trailing blank is no part of it";
    CGEN_RegisterTextLiteral("Yes", "ENG", GEN_LITERAL_AS_IS, 0, &ref, &decl);
    EXPECT_EQ(ref, english);
    ASSERT_EQ(CGEN_TextLiterals().size(), 3u);
    // The third literal keeps the language exactly as it was given.
    EXPECT_EQ(CGEN_TextLiterals()[2].language, "FR");
}

// Long lists: a declaration added early or late is known however many
// entries came after it; the C# pass adds again only what differs in one
// of the four texts.
TEST_F(StaticLists, ALongListKnowsEveryDeclaration)
{
    for (int i = 0; i < 300; ++i)
        CGEN_AddStaticWorkingEntry(0, "X_LONG lValue" + std::to_string(i), "INSTANCE(lValue" + std::to_string(i) + ") = 0;",
                                   "public int lValue" + std::to_string(i), "", GEN_STATIC_ALWAYS);
    // The first and the last of 300 declarations are both found by the unique check. The first
    // entry keeps its own initialiser, not 9.
    CGEN_AddStaticWorkingEntry(0, "X_LONG lValue0", "INSTANCE(lValue0) = 9;", "public int lValue0", "",
                               GEN_STATIC_UNIQUE);
    CGEN_AddStaticWorkingEntry(0, "X_LONG lValue299", "", "public int lValue299", "", GEN_STATIC_UNIQUE);
    ASSERT_EQ(CGEN_StaticWorkingList(0).size(), 300u);
    EXPECT_EQ(CGEN_StaticWorkingList(0)[0].cInitialiser, "INSTANCE(lValue0) = 0;");
    EXPECT_EQ(CGEN_StaticWorkingList(0)[299].cDeclaration, "X_LONG lValue299");
    // A declaration that is only the start of others ("lValue" against "lValue0" and so on) is
    // new.
    CGEN_AddStaticWorkingEntry(0, "X_LONG lValue", "", "public int lValue", "", GEN_STATIC_UNIQUE);
    EXPECT_EQ(CGEN_StaticWorkingList(0).size(), 301u) << "a declaration that only begins like others is new";

    // Under the C# target, an entry whose four texts all equal a held entry adds nothing, even
    // when it is marked to be added always.
    P3109_State().cTarget = GEN_TARGET_CSHARP;
    CGEN_AddStaticWorkingEntry(0, "X_LONG lValue150", "INSTANCE(lValue150) = 0;", "public int lValue150", "",
                               GEN_STATIC_ALWAYS);
    EXPECT_EQ(CGEN_StaticWorkingList(0).size(), 301u) << "the C pass added it";
    // Only the C# initialiser differs here, which is enough to append the entry at the end of the
    // list.
    CGEN_AddStaticWorkingEntry(0, "X_LONG lValue150", "INSTANCE(lValue150) = 0;", "public int lValue150",
                               "pGlobal1.lValue150 = 0;", GEN_STATIC_ALWAYS);
    ASSERT_EQ(CGEN_StaticWorkingList(0).size(), 302u);
    EXPECT_EQ(checked::Last(CGEN_StaticWorkingList(0)).csInitialiser, "pGlobal1.lValue150 = 0;");
    // The target lives in the shared module state, so it is set back to C for the tests that
    // follow.
    P3109_State().cTarget = GEN_TARGET_C;
}

// Lists emptied and filled again: what the index knew of the first
// filling is gone, and the second is known through the index's growth.
TEST_F(StaticLists, AListFilledAgainKnowsOnlyItsNewDeclarations)
{
    for (int i = 0; i < 100; ++i)
        CGEN_AddStaticWorkingVariable(1, "X_LONG lOld" + std::to_string(i), "", GEN_STATIC_ALWAYS);
    CGEN_ResetStaticWorkingLists();
    for (int i = 0; i < 100; ++i)
        CGEN_AddStaticWorkingVariable(1, "X_LONG lNew" + std::to_string(i), "", GEN_STATIC_ALWAYS);
    ASSERT_EQ(CGEN_StaticWorkingList(1).size(), 100u);
    // "lOld7" belonged to the filling before the reset, so it is added now, bringing the list to
    // 101.
    CGEN_AddStaticWorkingVariable(1, "X_LONG lOld7", "", GEN_STATIC_UNIQUE);
    EXPECT_EQ(CGEN_StaticWorkingList(1).size(), 101u) << "an entry of the first filling is no longer held";
    CGEN_AddStaticWorkingVariable(1, "X_LONG lNew0", "", GEN_STATIC_UNIQUE);
    CGEN_AddStaticWorkingVariable(1, "X_LONG lNew99", "", GEN_STATIC_UNIQUE);
    CGEN_AddStaticWorkingVariable(1, "X_LONG lOld7", "", GEN_STATIC_UNIQUE);
    EXPECT_EQ(CGEN_StaticWorkingList(1).size(), 101u);
    // The three unique calls above added nothing; the last entry is still the one added after the
    // reset.
    EXPECT_EQ(checked::Last(CGEN_StaticWorkingList(1)).cDeclaration, "X_LONG lOld7");
}

// Many literals: each text keeps its name and its reference (the same
// pointer) while hundreds more are registered, and is found by it.
TEST_F(StaticLists, ManyTextLiteralsKeepTheirNames)
{
    CGEN_SetTextLiteralLanguage("X.UTW", "ENG");
    CGEN_SetTextLiteralPrefix("MANY");
    const char *first = nullptr, *firstDecl = nullptr, *ref = nullptr, *decl = nullptr;
    // The first pointer is kept so it can be compared with the one returned after 399 more
    // literals.
    CGEN_RegisterTextLiteral("Text 1", nullptr, GEN_LITERAL_AS_IS, 0, &first, &firstDecl);
    for (int i = 2; i <= 400; ++i)
        CGEN_RegisterTextLiteral("Text " + std::to_string(i), nullptr, GEN_LITERAL_AS_IS, 0, &ref, &decl);
    EXPECT_STREQ(ref, "U_MANY_TEXT_400");
    CGEN_RegisterTextLiteral("Text 1", nullptr, GEN_LITERAL_AS_IS, 0, &ref, &decl);
    EXPECT_EQ(ref, first);
    EXPECT_STREQ(first, "U_MANY_TEXT_1");
    CGEN_RegisterTextLiteral("Text 250", "ENG", GEN_LITERAL_AS_IS, 0, &ref, &decl);
    EXPECT_STREQ(ref, "U_MANY_TEXT_250");
    // The array form of a text already held as a define takes the next number, 401.
    CGEN_RegisterTextLiteral("Text 250", nullptr, GEN_LITERAL_AS_IS, 1, &ref, &decl);
    EXPECT_STREQ(ref, "&(auchUMANY_Text_401[0])") << "the array form is another literal";
    EXPECT_STREQ(CGEN_pFindTextLiteral("U_MANY_TEXT_1", nullptr), "Text 1");
    EXPECT_STREQ(CGEN_pFindTextLiteral("U_MANY_TEXT_399", nullptr), "Text 399");
    EXPECT_STREQ(CGEN_pFindTextLiteral("&(auchUMANY_Text_401[0])", nullptr), "Text 250");
    // A number that was never given is not found, and the answer is a null pointer.
    EXPECT_EQ(CGEN_pFindTextLiteral("U_MANY_TEXT_402", nullptr), nullptr);
    ASSERT_EQ(CGEN_TextLiterals().size(), 401u);
    EXPECT_EQ(CGEN_TextLiterals()[400].cName, "auchUMANY_Text_401");
    EXPECT_EQ(CGEN_TextLiterals()[400].lForm, 1);
}

// A program of many languages registers more than 65,535 literals: the
// numbers go on past 65,535 (the 65,536th and 65,537th literals are
// numbered so), and no later text takes the name of an earlier one.
TEST_F(StaticLists, LiteralNumbersStayUniquePast65535)
{
    CGEN_SetTextLiteralLanguage("X.UTW", "ENG");
    CGEN_SetTextLiteralPrefix("MTEXT");
    const char *ref = nullptr, *decl = nullptr;
    for (int i = 1; i <= 65537; ++i)
        CGEN_RegisterTextLiteral("T" + std::to_string(i), nullptr, GEN_LITERAL_AS_IS, 0, &ref, &decl);
    EXPECT_STREQ(ref, "U_MTEXT_TEXT_65537");
    EXPECT_STREQ(CGEN_pFindTextLiteral("U_MTEXT_TEXT_1", nullptr), "T1");
    EXPECT_STREQ(CGEN_pFindTextLiteral("U_MTEXT_TEXT_65535", nullptr), "T65535");
    EXPECT_STREQ(CGEN_pFindTextLiteral("U_MTEXT_TEXT_65536", nullptr), "T65536");
    EXPECT_STREQ(CGEN_pFindTextLiteral("U_MTEXT_TEXT_65537", nullptr), "T65537");
    // The array form continues the same count, so the next literal is 65538.
    CGEN_RegisterTextLiteral("T65538", nullptr, GEN_LITERAL_AS_IS, 1, &ref, &decl);
    EXPECT_STREQ(ref, "&(auchUMTEXT_Text_65538[0])");
    // Each name must go into the set as new; a failed insert means two texts share one name.
    std::set<std::string_view> names;
    for (const GEN_TEXT_LITERAL& l : CGEN_TextLiterals())
        EXPECT_TRUE(names.insert(l.cName).second) << l.cName << " names two texts";
    EXPECT_EQ(names.size(), 65538u);
}

TEST_F(StaticLists, ExpressionWritersWriteThroughTheLineWriter)
{
    Capture c;
    GEN_MODULE_STATE& g = P3109_State();
    // The expression services read the target, stream and indent from the module state, so they
    // are set here before the services are made.
    g.out.current = c.stream();
    g.out.usIndent = 6;
    g.cTarget = GEN_TARGET_CSHARP;
    P3109_ExprWriter services;
    EXPECT_EQ(services.TargetLanguage(), '#');
    EXPECT_EQ(services.OutputStream(), c.stream());
    EXPECT_EQ(services.OutputIndent(), 6);
    // No fields are defined in this state, so the lookup of CUSTNO answers false.
    EXPECT_EQ(services.Fields().FindField("CUSTNO", *std::make_unique<ExprFieldFacts>()), false);
    // The frame is written through the current stream at the indent of six; its first line
    // declares the frame, and a later line sets the operand table to the given "null".
    EXPR_WriteManagedExpressionFrame(services, "null");
    const std::string text = c.text();
    EXPECT_EQ(text.substr(0, text.find('\n') + 1),
              "      X_VAR_EXPRESSION_FRAME frame = new X_VAR_EXPRESSION_FRAME(); \r\n");
    EXPECT_NE(text.find("      frame.ppOperandTable       = null; \r\n"), std::string::npos);
    // The flag is kept in the emit state as 'Y'.
    services.SetLastIoStatusFlag();
    EXPECT_EQ(g.emit.cLastIoStatus, 'Y');
    // The target is set back to C, since the module state outlives this test.
    g.cTarget = GEN_TARGET_C;
}

}  // namespace
}  // namespace gencore_test
