// The instruction table writer: table frame, comma rule, operand index,
// direct-code-only operations, unknown opcodes, values too wide for their
// column, and the epilogue of every routine kind in C and C#.
#include <gtest/gtest.h>

#include "expr_test_support.h"

namespace {

using Lines = std::vector<std::string>;

Lines CsFrame(const std::string& table)
{
    return {"X_VAR_EXPRESSION_FRAME frame = new X_VAR_EXPRESSION_FRAME();",
            "frame.lVersion             = X_VarStr.X_VAR_EXPRESSION_FRAME_CURRENT;",
            "frame.pX_Ids               = pX_Ids;",
            "frame.pX_Pro               = pX_Pro;",
            "frame.pX_Fun               = pX_Fun;",
            "frame.pX_Fld               = pX_Fld;",
            "frame.pX_List              = pX_List;",
            "frame.pX_FldFile           = null;",
            "frame.ppOperandTable       = " + table + ";",
            "frame.psInstructionTable   = asInstructionTable;",
            "frame.ulInstructionCount   = asInstructionTable.Length;",
            "frame.pOperandStack        = operandStack;",
            "frame.ulOperandSize        = operandStack.Length;"};
}

Lines Concat(std::initializer_list<Lines> parts)
{
    Lines out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

class WriterTest : public ::testing::Test {
protected:
    void SetUp() override { gen.dictionary.fields["AMOUNT"] = FieldFacts("V_FIELD_AMOUNT", 'P', false, 0); }
    Lines Write(PcodeBuilder& b, char target)
    {
        gen.lines.clear();
        gen.target = target;
        report = b.Write(gen);
        return gen.Texts();
    }
    CaptureGenerator gen;
    ExprTableReport report;
};

TEST_F(WriterTest, WorkedExampleInBothTargets)
{
    PcodeBuilder b(EXPR_ROUTINE_COMMAND, 2);
    b.Instr(1, b.Node(EXPR_NODE_INT32_CONSTANT));
    b.Instr(432, b.Field("AMOUNT", 5));
    gen.indent = 6;
    EXPECT_EQ(
        Write(b, 'C'),
        (Lines{"static const X_SHORT asInstructionTable[] =", "{",
               "   X_COMP_OPCODE_PUSH_INT32_CONSTANT_AS_LONG,                        1,",
               "   X_COMP_OPCODE_PUSH_VECTOR_AS_STACK_VECTOR,                        V_FIELD_AMOUNT,",
               "   X_COMP_OPCODE_PULL_PACKED_VECTOR_FROM_LONG,                       5", "};", "",
               "X_VAR_EXPRESSION_OPERAND", "   operandStack[2];", "",
               "X_VAR_DEFINE_EXPRESSION_FRAME( pX_Ids, pX_Pro, pX_Fun, pX_Fld, pX_List, pX_NULL, apOperandTable )", "",
               "X_VAR_EvaluateExpression( &frame );"}));
    for (const auto& l : gen.lines)
        EXPECT_EQ(l.stream * 100 + l.indent, 706u);
    EXPECT_TRUE(report.written);
    EXPECT_EQ(report.operandIndex, 1u);
    EXPECT_EQ(
        Write(b, '#'),
        Concat({{"int[] asInstructionTable =  new int[]", "{",
                 "   0x00000001 /* X_COMP_OPCODE_PUSH_INT32_CONSTANT_AS_LONG */ ,                 1,",
                 "   0x000000B6 /* X_COMP_OPCODE_PUSH_VECTOR_AS_STACK_VECTOR */,                  V_FIELD_AMOUNT,",
                 "   0x000001B0 /* X_COMP_OPCODE_PULL_PACKED_VECTOR_FROM_LONG */ ,                5", "};", "",
                 "X_VAR_EXPRESSION_OPERAND[]", "   operandStack = new X_VAR_EXPRESSION_OPERAND[2];",
                 "operandStack[ 0 ] = new X_VAR_EXPRESSION_OPERAND();",
                 "operandStack[ 1 ] = new X_VAR_EXPRESSION_OPERAND();", ""},
                CsFrame("apOperandTable"),
                {"", "X_VAR_DLL.X_VAR_EvaluateExpression( frame );"}}));
}

TEST_F(WriterTest, PseudoOpcodesCommasAndUnknownOpcodes)
{
    // A pseudo-opcode at the start writes nothing; one at the end leaves the
    // last row's comma and an empty line; every row is written once.
    PcodeBuilder b;
    b.Instr(65536);
    b.Instr(432, b.Field("AMOUNT", 5));
    b.Instr(65538);
    b.Instr(65552);
    b.Instr(768);
    b.Instr(65540);
    Lines t = Write(b, 'C');
    EXPECT_EQ(Lines(t.begin() + 1, t.begin() + 7),
              (Lines{"{", CRowOf("X_COMP_OPCODE_PUSH_VECTOR_AS_STACK_VECTOR", "V_FIELD_AMOUNT") + ",",
                     CRowOf("X_COMP_OPCODE_PULL_PACKED_VECTOR_FROM_LONG", "5") + ",",
                     CRowOf("X_COMP_OPCODE_LOGICAL_NOT", "0") + ",", "", "};"}));

    // An unknown opcode's row ends in its own comma, so another follows with two.
    PcodeBuilder u;
    for (uint32_t op : {0u, 1300u, 65535u, 65553u, 72u, 1058u})
        u.Instr(op);
    u.List().push_back(nullptr);  // a missing instruction is opcode 0
    t = Write(u, '#');
    EXPECT_EQ(Lines(t.begin() + 2, t.begin() + 9),
              (Lines{"   00000000, ???,,", "   00000514, ???,,", "   0000ffff, ???,,", "   00010011, ???,,",
                     "   00000048, ???,,", "   00000422, ???,,", "   00000000, ???,"}));
    EXPECT_EQ(report.unknownOpcodes, 7u);
    // The report keeps for each the error that names the opcode (and its
    // name when the catalogue has one): the table it is written into cannot
    // compile. The caller issues them where the table is compiled.
    EXPECT_TRUE(gen.errors.empty());
    EXPECT_EQ(report.errors, (Lines{"Opcode 0 has no instruction row", "Opcode 1300 has no instruction row",
                                 "Opcode 65535 has no instruction row", "Opcode 65553 has no instruction row",
                                 "Opcode 72 has no instruction row (PUSH_PACKED_STACK_VECTOR_AS_LONG)",
                                 "Opcode 1058 has no instruction row (SET_INDEX)", "Opcode 0 has no instruction row"}));
}

TEST_F(WriterTest, TableWithoutRowsIsEmptyWithItsFrame)
{
    PcodeBuilder b(EXPR_ROUTINE_BOOLEAN, 1);
    b.Instr(65536, b.Node(EXPR_NODE_INT32_CONSTANT));
    b.Instr(65550);
    EXPECT_EQ(
        Write(b, 'C'),
        (Lines{"static const X_SHORT asInstructionTable[] =", "{", "", "};", "", "X_VAR_EXPRESSION_OPERAND",
               "   operandStack[1];", "",
               "X_VAR_DEFINE_EXPRESSION_FRAME( pX_Ids, pX_Pro, pX_Fun, pX_Fld, pX_List, pX_NULL, apOperandTable )", "",
               "X_VAR_EvaluateExpression( &frame );"}));
    PcodeBuilder none;
    const Lines t = Write(none, '#');
    ASSERT_GE(t.size(), 4u);
    EXPECT_EQ(t[2] + t[3], "};");
    EXPECT_TRUE(report.written);
}

TEST_F(WriterTest, OperandIndexCountsDeclaredKindsOnly)
{
    PcodeBuilder b;
    // Counted: 1000, 1002, 1003 under any opcode, even unknown or pseudo ones.
    b.Instr(1, b.Node(EXPR_NODE_INT32_CONSTANT));
    b.Instr(65537, b.Node(EXPR_NODE_DECIMAL_CONSTANT));
    b.Instr(1300, b.Node(EXPR_NODE_STRING_CONSTANT));
    // Not counted: a system variable outside 1056, a wrapper around a constant.
    b.Instr(1, b.Node(EXPR_NODE_SYSTEM_VARIABLE));
    b.Instr(1, b.Wrapper(1, b.Node(EXPR_NODE_INT32_CONSTANT)));
    b.Instr(1056, b.Node(EXPR_NODE_SYSTEM_VARIABLE));  // counted under 1056
    const Lines t = Write(b, 'C');
    EXPECT_EQ(Lines(t.begin() + 4, t.begin() + 7),
              (Lines{CRowOf("X_COMP_OPCODE_PUSH_INT32_CONSTANT_AS_LONG", "3") + ",",
                     CRowOf("X_COMP_OPCODE_PUSH_INT32_CONSTANT_AS_LONG", "3") + ",",
                     CRowOf("X_COMP_OPCODE_EVALUATE_SYSTEM_VARIABLE", "4")}));
    EXPECT_EQ(report.operandIndex, 4u);
    EXPECT_EQ(report.unnumberedOperands, 2u);
}

// An operand written "???" (a node of a kind the opcode's rule does not
// take, or no node where the rule needs one) does not compile in either
// language: the report keeps the error naming the opcode, which the caller
// issues where the table is compiled, so that the job does not end clean
// with a table no compiler takes. A BOM opcode whose node gives no text has
// no operand word at all, and one of a component field no record holds
// names no vector entry. Operands the rules write are no error.
TEST_F(WriterTest, OperandThatCannotBeWrittenKeepsItsError)
{
    struct Row {
        uint32_t opcode;
        int32_t kind;      /* 0: no node */
        const char* error; /* "" when the row is written */
    };
    const Row rows[] = {
        /* a field of the component's records pushed as a packed value */
        {68, EXPR_NODE_COMPONENT_FIELD_REF,
         "Opcode 68 has an operand it cannot write (PUSH_PACKED_VECTOR_AS_PACKED63)"},
        {148, 0, "Opcode 148 has an operand it cannot write (PUSH_STRING_VECTOR_AS_STRING)"},
        {182, EXPR_NODE_RESULT_VECTOR, "Opcode 182 has an operand it cannot write (PUSH_VECTOR_AS_STACK_VECTOR)"},
        {270, EXPR_NODE_INT32_CONSTANT, "Opcode 270 has an operand it cannot write (PUSH_DISPATCH_GET_AS_STRING)"},
        {432, EXPR_NODE_COMPONENT_FIELD, "Opcode 432 has an operand it cannot write (PULL_PACKED_VECTOR_FROM_LONG)"},
        {672, EXPR_NODE_RESULT_VECTOR, "Opcode 672 has an operand it cannot write (PULL_DISPATCH_SET_FROM_LONG)"},
        {1296, 0, "Opcode 1296 has an operand it cannot write (EVALUATE_BOM_ADD_ENTRY)"},
        {1297, EXPR_NODE_INT32_CONSTANT, "Opcode 1297 has an operand it cannot write (EVALUATE_BOM_STORE_ENTRY)"},
        /* a component field no record of the component holds */
        {1299, EXPR_NODE_COMPONENT_FIELD_REF,
         "Opcode 1299 has an operand it cannot write (EVALUATE_BOM_HANDLE_NOT_FOUND)"},
        /* written: a field, a pull without a node, a dispatch constant */
        {68, EXPR_NODE_FIELD, ""},
        {432, 0, ""},
        {672, EXPR_NODE_DISPATCH_CONSTANT, ""},
        {1296, EXPR_NODE_FIELD, ""},
    };
    for (char target : {'C', '#'}) {
        for (const Row& row : rows) {
            PcodeBuilder b;
            EXPR_OPERAND_NODE* node = nullptr;
            if (row.kind == EXPR_NODE_FIELD)
                node = b.Field("AMOUNT", 2);
            else if (row.kind != 0)
                node = b.Node(row.kind);
            b.Instr(row.opcode, node);
            Write(b, target);
            EXPECT_EQ(report.errors, row.error[0] == '\0' ? Lines{} : Lines{row.error})
                << row.opcode << " " << target;
        }
    }
}

TEST_F(WriterTest, ValueTooWideForItsColumnIsAnErrorOfTheJob)
{
    PcodeBuilder b;
    EXPR_OPERAND_NODE* n = b.Node(EXPR_NODE_FIELD);
    n->value = 65535;  // the widest value a 16-bit word holds
    b.Instr(1077, n);
    EXPR_OPERAND_NODE* pair = b.Node(EXPR_NODE_FIELD);
    pair->value = 300;
    pair->second = 2;  // 0x12c02
    b.Instr(402, pair);
    Write(b, 'C');
    EXPECT_EQ(report.errors, Lines{"Expression table: value 76802 does not fit a 16-bit table column"});
    EXPECT_EQ(report.wideOperands, 1u);
    Write(b, '#');  // a C# table holds 32-bit words
    EXPECT_TRUE(report.errors.empty());
    EXPECT_TRUE(gen.errors.empty());
}

TEST_F(WriterTest, EpilogueOfEveryRoutineKind)
{
    struct Case {
        int32_t kind;
        char target;
        Lines tail;  // the lines after the operand stack
    };
    const Case cases[] = {
        {EXPR_ROUTINE_WHEN_TEST,
         'C',
         {"X_VAR_DEFINE_EXPRESSION_FRAME( pX_Ids, pX_Pro, pX_Fun, pX_Fld, pX_List, pX_NULL, pX_NULL )", "",
          "X_VAR_EvaluateExpression( &frame );"}},
        {EXPR_ROUTINE_WHEN_TEST, '#',
         Concat({CsFrame("null"), {"", "X_VAR_DLL.X_VAR_EvaluateExpression( ref frame );"}})},
        {EXPR_ROUTINE_COMPONENT,
         'C',
         {"X_VAR_DEFINE_COMPONENT_EXPRESSION_FRAME( pModuleFrame->pX_List, pX_NULL )", "",
          "X_VAR_EvaluateExpression( &frame );"}},
        {EXPR_ROUTINE_COMPONENT, '#', Concat({CsFrame("null"), {"", "X_VAR_DLL.X_VAR_EvaluateExpression( frame );"}})},
        {EXPR_ROUTINE_CALLBACK,
         'C',
         {"X_VAR_DEFINE_CALLBACK_EXPRESSION_FRAME( pX_NULL )", "", "X_VAR_EvaluateExpression( &frame );"}},
        {EXPR_ROUTINE_CALLBACK,
         '#',
         {"X_VAR_DEFINE_CALLBACK_EXPRESSION_FRAME( null )", "", "X_VAR_DLL.X_VAR_EvaluateExpression( frame );"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + c.target);
        PcodeBuilder b(c.kind, 2);
        b.Instr(768, b.Field("AMOUNT"));
        const Lines t = Write(b, c.target);
        // The When routine works on its parameter: no operand stack lines.
        const size_t stack = c.kind == EXPR_ROUTINE_WHEN_TEST ? 0 : c.target == 'C' ? 3 : 5;
        EXPECT_EQ(Lines(t.begin() + 5 + stack, t.end()), c.tail);
    }
    // C# with an operand stack of 0: the array line only.
    PcodeBuilder zero(EXPR_ROUTINE_COMMAND, 0);
    zero.Instr(768);
    const Lines t = Write(zero, '#');
    EXPECT_EQ(Lines(t.begin() + 5, t.begin() + 8),
              (Lines{"X_VAR_EXPRESSION_OPERAND[]", "   operandStack = new X_VAR_EXPRESSION_OPERAND[0];", ""}));
}

TEST_F(WriterTest, BadTargetWritesNothingAndIsAnInternalError)
{
    PcodeBuilder b;
    b.Instr(768);
    Write(b, 'X');
    EXPECT_TRUE(gen.lines.empty());
    EXPECT_EQ(gen.internalErrors, 1);
    EXPECT_TRUE(report.badTarget);
}

}  // namespace
