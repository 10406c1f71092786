// The reference evaluator of the flow-and-data functions
// (tests/progen/reference): the final values it gives for small functions,
// each worked out by hand from the language's rules, and the constructs it
// names as not compared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/commands.h"
#include "support/files.h"
#include "support/scratch.h"

namespace {

/* The lines the reference prints for a case text. */
std::string evaluate(const std::string& text)
{
    // Each call creates a ScratchDir named "reference" and keeps the case text and the captured
    // output inside it. The shell command below builds its paths from work rather than from fixed
    // names.
    testsupport::ScratchDir work("reference");
    // The reference is given its case as a file path on its command line, so the text goes to
    // case.txt before the command runs.
    testsupport::writeFile(work / "case.txt", text);
    // The output goes to a file because commandStatus yields only the exit status. The file is
    // read back once the command has ended.
    const std::string out = (work / "out").string();
    // Runs the reference from the source tree (DQOV_SOURCE_DIR) with the case path shell-quoted.
    // Both stdout and stderr go to the same file, so whatever the reference writes to either
    // stream is in the returned text. NamesWhatItDoesNotCompare compares that text whole, so a
    // stray diagnostic line would fail it there.
    const int status = testsupport::commandStatus(std::string(DQOV_SOURCE_DIR) + "/tests/progen/reference " +
                                                  testsupport::shellQuote((work / "case.txt").string()) + " > " +
                                                  out + " 2>&1");
    // A nonzero status is recorded as a failure but does not stop the case: the output is still
    // returned, so the line checks can show what was printed. The cases in
    // NamesWhatItDoesNotCompare expect status 0 as well, so the reference naming a construct it
    // does not compare is a normal end, not an error exit.
    EXPECT_EQ(status, 0);
    // The whole output of both streams, as one string. The callers pick lines out of it or compare
    // it whole.
    return testsupport::readFile(out);
}

/* Whether every one of the lines is a line of the output. */
void expectLines(const std::string& out, const std::vector<std::string>& lines)
{
    // Each expected line must match a whole line of the output. With "\n" put before out and
    // around l, "END PGP1 5" is not found in "END PGP1 50" nor inside "XEND PGP1 5", and "END PGZ2
    // " (trailing blank) matches only that exact line. The last line matches only if the output
    // ends in a newline. Order is not checked, unlisted lines are ignored and an empty list checks
    // nothing. Each line that is not found fails on its own, with the whole output printed.
    for (const std::string& l : lines)
        EXPECT_NE(("\n" + out).find("\n" + l + "\n"), std::string::npos) << l << " not in:\n" << out;
}

// One case: a small function whose final values were worked out by hand, checked against the lines
// the reference prints for it.
struct Worked {
    // Given to SCOPED_TRACE, so any failure of the case names the rule the case covers.
    const char* what;
    // The case in the reference's input. FIELD lines give a name, a type letter, a length,
    // decimals, Y or N for whether the field may hold SQL null, and at times a default (*BLANK,
    // 'DFLT'). One CMD line follows per command. The C++ comments beside the lines carry the hand
    // working.
    const char* text;
    // Lines the output must hold, in any order: "END field value", "END LIST name count", "END
    // list.entry.field value" and "ENDED n". Character values are shown in brackets, so their
    // trailing blanks are visible. The cases tie ENDED's n to how the function ends: 1 after
    // RETURN, 4 after EXIT, 5 after MENU, 2 after a fatal error such as a SUBSTRING outside its
    // field. A case may leave some of these lines out.
    std::vector<std::string> lines;
};

// A trace of the first case. PGP2 is set to *SQLNULL, so '#PGP1 + #PGP2 * 2' is null. PGP3 may be
// null: it holds that null, printed as 0.00, and '#PGP3 = 0' does not hold (PGP6 2). PGP4 may not
// be null: it gets a plain 0.00, and its test holds (PGP7 1). PGP5 receives PGP2's null, yet its
// OR still holds through '#PGP1 = 5' (PGP8 1). PGI1 is null from '#PGP2 / 2', so its AND fails
// (PGP9 2).
const std::vector<Worked> kWorked = {
    {"SQL null carried through arithmetic into fields that can and cannot hold it",
     "FIELD PGP1 P 5 2 N\nFIELD PGP2 P 5 2 Y\nFIELD PGP3 P 7 2 Y\nFIELD PGP4 P 7 2 N\nFIELD PGP5 P 7 2 Y\n"
     "FIELD PGP6 P 1 0 N\nFIELD PGP7 P 1 0 N\nFIELD PGP8 P 1 0 N\nFIELD PGP9 P 1 0 N\nFIELD PGI1 I 4 0 Y\n"
     "CMD FUNCTION OPTIONS(*DIRECT)\n"
     "CMD CHANGE FIELD(#PGP1) TO(5)\n"
     "CMD CHANGE FIELD(#PGP3 #PGP4) TO(7)\n"
     "CMD CHANGE FIELD(#PGP2) TO(*SQLNULL)\n"
     "CMD CHANGE FIELD(#PGP3) TO('#PGP1 + #PGP2 * 2')\n"  // null, held as 0.00
     "CMD CHANGE FIELD(#PGP4) TO('0 - #PGP2 - #PGP1')\n"  // null into no null: 0.00
     "CMD CHANGE FIELD(#PGP5) TO(#PGP2)\n"                // the field's null moved
     "CMD CHANGE FIELD(#PGI1) TO('#PGP2 / 2')\n"
     "CMD IF COND('#PGP3 = 0')\nCMD CHANGE FIELD(#PGP6) TO(1)\nCMD ELSE\nCMD CHANGE FIELD(#PGP6) TO(2)\nCMD ENDIF\n"
     "CMD IF COND('#PGP4 = 0')\nCMD CHANGE FIELD(#PGP7) TO(1)\nCMD ELSE\nCMD CHANGE FIELD(#PGP7) TO(2)\nCMD ENDIF\n"
     "CMD IF COND('(#PGP5 <> 0) OR (#PGP1 = 5)')\nCMD CHANGE FIELD(#PGP8) TO(1)\nCMD ENDIF\n"
     "CMD IF COND('(#PGI1 <> 0) AND (#PGP1 = 5)')\nCMD CHANGE FIELD(#PGP9) TO(1)\nCMD ELSE\n"
     "CMD CHANGE FIELD(#PGP9) TO(2)\nCMD ENDIF\n"
     "CMD RETURN\n",
     {"END PGP3 0.00", "END PGP4 0.00", "END PGP5 0.00", "END PGI1 0", "END PGP6 2", "END PGP7 1", "END PGP8 1",
      "END PGP9 2", "ENDED 1"}},
    {"decimals cut, or rounded half away from zero with ROUND_UP",
     "FIELD PGP1 P 5 2 N\nFIELD PGP2 P 3 0 N\nFIELD PGS3 S 3 0 N\nFIELD PGS4 S 3 0 N\nFIELD PGP5 P 3 0 N\n"
     "CMD FUNCTION OPTIONS(*DIRECT)\n"
     "CMD CHANGE FIELD(#PGP1) TO('7.5 * 3')\n"          // 22.5
     "CMD CHANGE FIELD(#PGP2) TO('(#PGP1 - 1) / 3')\n"  // 21.5 / 3 = 7.1666 -> 7
     "CMD CHANGE FIELD(#PGS3) TO('-10 / 4') ROUND_UP(*YES)\n"  // -2.5 -> -3
     "CMD CHANGE FIELD(#PGS4) TO('-10 / 4')\n"                 // -2.5 -> -2
     "CMD CHANGE FIELD(#PGP5) TO(1.555) ROUND_UP(*YES)\n"      // 2
     "CMD RETURN\n",
     {"END PGP1 22.50", "END PGP2 7", "END PGS3 -3", "END PGS4 -2", "END PGP5 2", "ENDED 1"}},
    {"whole numbers at the 9-10 and 18 digit bounds",
     "FIELD PGP1 P 10 0 N\nFIELD PGP2 P 10 0 N\nFIELD PGP3 P 18 0 N\nFIELD PGS4 S 18 2 N\nFIELD PGP5 P 9 0 N\n"
     "CMD FUNCTION OPTIONS(*DIRECT)\n"
     "CMD CHANGE FIELD(#PGP1) TO(4999999999)\n"
     "CMD CHANGE FIELD(#PGP2) TO('#PGP1 * 2')\n"  // 9999999998: past 2^31
     "CMD CHANGE FIELD(#PGP3) TO('#PGP2 * 100000000 + 99999999')\n"  // 999999999899999999
     "CMD CHANGE FIELD(#PGS4) TO('0 - #PGP3 / 1000')\n"  // -999999999899999.999 cut to -999999999899999.99
     "CMD CHANGE FIELD(#PGP5) TO('#PGP2 / 10 - 1')\n"    // 999999998.8 cut to 999999998
     "CMD RETURN\n",
     {"END PGP1 4999999999", "END PGP2 9999999998", "END PGP3 999999999899999999",
      "END PGS4 -999999999899999.99", "END PGP5 999999998"}},
    {"an integer of each size cut toward zero; a float of 4 bytes",
     "FIELD PGI1 I 1 0 N\nFIELD PGI2 I 8 0 N\nFIELD PGF3 F 4 0 N\nFIELD PGF4 F 8 0 N\nFIELD PGS5 S 5 2 N\n"
     "CMD FUNCTION OPTIONS(*DIRECT)\n"
     "CMD CHANGE FIELD(#PGS5) TO(-7.99)\n"
     "CMD CHANGE FIELD(#PGI1) TO(#PGS5)\n"  // -7
     "CMD CHANGE FIELD(#PGI2) TO(99)\n"
     "CMD CHANGE FIELD(#PGF3) TO(#PGS5)\n"  // nearest float: -7.98999977111816
     "CMD CHANGE FIELD(#PGF4) TO(#PGS5)\n"  // -7.99
     "CMD RETURN\n",
     {"END PGI1 -7", "END PGI2 99", "END PGF3 -7.98999977111816", "END PGF4 -7.99"}},
    {"alphanumeric values cut and padded; a substring into a position",
     "FIELD PGA1 A 3 0 N\nFIELD PGA2 A 8 0 N\nFIELD PGA3 A 6 0 N *BLANK\nFIELD PGA4 A 4 0 N 'DFLT'\n"
     "CMD FUNCTION OPTIONS(*DIRECT)\n"
     "CMD CHANGE FIELD(#PGA1) TO('ABCDE')\n"
     "CMD CHANGE FIELD(#PGA2) TO('12345678')\n"
     "CMD SUBSTRING FIELD(#PGA1 2 *END) INTO_FIELD(#PGA2 4 *END)\n"  // 123 + BC + blanks
     "CMD CHANGE FIELD(#PGA3) TO('''it''''s''')\n"                   // the literal 'it''s'
     "CMD CHANGE FIELD(#PGA4) TO(*DEFAULT)\n"
     "CMD RETURN\n",
     {"END PGA1 [ABC]", "END PGA2 [123BC   ]", "END PGA3 [it's  ]", "END PGA4 [DFLT]"}},
    {"loops end past their bounds; DOUNTIL runs once; LEAVE and CONTINUE",
     "FIELD PGP1 P 3 0 N\nFIELD PGP2 P 3 0 N\nFIELD PGP3 P 3 0 N\nFIELD PGP4 P 3 0 N\n"
     "CMD FUNCTION OPTIONS(*DIRECT)\n"
     "CMD BEGIN_LOOP USING(#PGP1) FROM(1) TO(4) STEP(2)\n"  // 1, 3, then 5
     "CMD CHANGE FIELD(#PGP2) TO('#PGP2 + 1')\n"
     "CMD END_LOOP\n"
     "CMD DOUNTIL COND('#PGP3 >= 0')\n"
     "CMD CHANGE FIELD(#PGP3) TO('#PGP3 + 10')\n"
     "CMD ENDUNTIL\n"
     "CMD DOWHILE COND('#PGP4 < 9')\n"
     "CMD CHANGE FIELD(#PGP4) TO('#PGP4 + 1')\n"
     "CMD CONTINUE COND('#PGP4 < 3')\n"
     "CMD LEAVE\n"
     "CMD ENDWHILE\n"
     "CMD EXIT\n",
     {"END PGP1 5", "END PGP2 2", "END PGP3 10", "END PGP4 3", "ENDED 4"}},
    {"CASE takes the first WHEN that holds; *BLANK and *ZERO across kinds",
     "FIELD PGA1 A 2 0 N\nFIELD PGP2 P 3 0 N\nFIELD PGS3 S 5 0 N\n"
     "CMD FUNCTION OPTIONS(*DIRECT)\n"
     "CMD DEF_COND NAME(*PGCOND1) COND('(#PGS3 *EQ *BLANK) AND (#PGA1 *EQ *ZERO)')\n"
     "CMD CHANGE FIELD(#PGA1) TO('b')\n"
     "CMD CASE OF_FIELD(#PGA1)\n"
     "CMD WHEN VALUE_IS('> ''a''')\n"
     "CMD CHANGE FIELD(#PGP2) TO(1)\n"
     "CMD WHEN VALUE_IS('= ''b''')\n"
     "CMD CHANGE FIELD(#PGP2) TO(2)\n"
     "CMD ENDCASE\n"
     "CMD CHANGE FIELD(#PGA1) TO(*BLANK)\n"
     "CMD IF COND(*PGCOND1)\n"
     "CMD CHANGE FIELD(#PGS3) TO(-5)\n"
     "CMD ENDIF\n"
     "CMD RETURN\n",
     {"END PGP2 1", "END PGS3 -5", "END PGA1 [  ]"}},
    {"a subroutine's parameters received and returned; GOTO",
     "FIELD PGA1 A 4 0 N\nFIELD PGA2 A 4 0 N\nFIELD PGP3 P 3 0 N\n"
     "CMD FUNCTION OPTIONS(*DIRECT)\n"
     "CMD CHANGE FIELD(#PGA2) TO('in')\n"
     "CMD GOTO LABEL(L10)\n"
     "CMD CHANGE FIELD(#PGP3) TO(9)\n"
     "CMD L10: EXECUTE SUBROUTINE(PGSUB1) WITH_PARMS(#PGA2)\n"
     "CMD RETURN\n"
     "CMD SUBROUTINE NAME(PGSUB1) PARMS((#PGA1 *BOTH))\n"
     "CMD SUBSTRING FIELD(#PGA1 1 *END) INTO_FIELD(#PGA1 2 *END)\n"  // i + 'in'
     "CMD CHANGE FIELD(#PGP3) TO('#PGP3 + 1')\n"
     "CMD ENDROUTINE\n",
     {"END PGA1 [iin ]", "END PGA2 [iin ]", "END PGP3 1"}},
    {"a list: added at the end and after an entry, sorted, one got back, its counter",
     "FIELD PGA1 A 1 0 N\nFIELD PGP2 P 3 1 N\nFIELD PGP3 P 7 0 N\nFIELD PGP4 P 3 0 N\n"
     "CMD FUNCTION OPTIONS(*DIRECT)\n"
     "CMD DEF_LIST NAME(#PGLIST1) FIELDS(#PGA1 #PGP2) ENTRYS(10) COUNTER(#PGP3)\n"
     "CMD CHANGE FIELD(#PGA1) TO('A')\n"
     "CMD CHANGE FIELD(#PGP2) TO(2.5)\n"
     "CMD ADD_ENTRY TO_LIST(#PGLIST1)\n"
     "CMD CHANGE FIELD(#PGA1) TO('B')\n"
     "CMD CHANGE FIELD(#PGP2) TO(0.5)\n"
     "CMD ADD_ENTRY TO_LIST(#PGLIST1)\n"
     "CMD CHANGE FIELD(#PGA1) TO('C')\n"
     "CMD CHANGE FIELD(#PGP2) TO(9)\n"
     "CMD ADD_ENTRY TO_LIST(#PGLIST1) AFTER(#PGP4)\n"  // after entry 0: first
     "CMD SORT_LIST NAMED(#PGLIST1) BY_FIELDS((#PGP2 *DESCEND))\n"
     "CMD CHANGE FIELD(#PGP4) TO(3)\n"
     "CMD GET_ENTRY NUMBER(#PGP4) FROM_LIST(#PGLIST1)\n"
     "CMD RETURN\n",
     {"END LIST PGLIST1 3", "END PGLIST1.1.PGA1 [C]", "END PGLIST1.2.PGA1 [A]", "END PGLIST1.3.PGA1 [B]",
      "END PGLIST1.3.PGP2 0.5", "END PGA1 [B]", "END PGP2 0.5", "END PGP3 3"}},
    {"dates, times and timestamps cleared to the earliest of each, and tested as null",
     "FIELD PGE1 E 10 0 Y\nFIELD PGM2 M 8 0 N\nFIELD PGZ3 Z 26 0 N\nFIELD PGP4 P 3 0 N\nFIELD PGY5 Y 1 0 N\n"
     "CMD FUNCTION OPTIONS(*DIRECT)\n"
     "CMD CHANGE FIELD(#PGE1) TO(*NULL)\n"
     "CMD CHANGE FIELD(#PGM2) TO(*DEFAULT)\n"
     "CMD CHANGE FIELD(#PGZ3) TO(*NULL)\n"
     "CMD CHANGE FIELD(#PGY5) TO(*DEFAULT)\n"
     "CMD IF_NULL FIELD(#PGE1 #PGZ3 #PGM2)\n"
     "CMD CHANGE FIELD(#PGP4) TO(1)\n"
     "CMD ENDIF\n"
     "CMD MENU\n",
     {"END PGE1 0001-01-01", "END PGM2 00:00:00", "END PGZ3 0001-01-01 00:00:00.000000000", "END PGP4 1",
      "END PGY5 0", "ENDED 5"}},
    {"SELECTLIST through the entries a condition lets through, each updated",
     "FIELD PGP1 P 3 0 N\nFIELD PGP2 P 5 0 N\n"
     "CMD FUNCTION OPTIONS(*DIRECT)\n"
     "CMD DEF_LIST NAME(#PGLIST1) FIELDS(#PGP1) ENTRYS(10)\n"
     "CMD CHANGE FIELD(#PGP1) TO(4)\n"
     "CMD INZ_LIST NAMED(#PGLIST1) NUM_ENTRYS(3)\n"
     "CMD SELECTLIST NAMED(#PGLIST1) WHERE('#PGP2 < 8')\n"
     "CMD CHANGE FIELD(#PGP2) TO('#PGP2 + #PGP1')\n"
     "CMD CHANGE FIELD(#PGP1) TO(#PGP2)\n"
     "CMD UPD_ENTRY IN_LIST(#PGLIST1)\n"
     "CMD ENDSELECT\n"
     "CMD RETURN\n",
     {"END LIST PGLIST1 3", "END PGLIST1.1.PGP1 4", "END PGLIST1.2.PGP1 8", "END PGLIST1.3.PGP1 4",
      "END PGP2 8", "END PGP1 4"}},
    {"a WHEN of several values, each a relation of the subject that AND joins to a condition; a field named "
     "without its '#'",
     "FIELD PGP1 P 5 2 N\nFIELD PGA2 A 3 0 N\nFIELD JX1 P 3 0 N\nFIELD PGP3 P 3 0 N\n"
     "CMD FUNCTION OPTIONS(*DIRECT)\n"
     "CMD CHANGE FIELD(JX1) TO(4)\n"
     "CMD CHANGE FIELD(#PGP1) TO('JX1 * 2.5')\n"            // 10.00
     "CMD CASE OF_FIELD(#PGP1)\n"
     "CMD WHEN VALUE_IS('< 5' '> 9 AND JX1 > 4')\n"           // 10 < 5 no; 10 > 9 but 4 > 4 no
     "CMD CHANGE FIELD(#PGP3) TO(1)\n"
     "CMD WHEN VALUE_IS('= 3' '>= 10 AND #PGA2 = *BLANK')\n"  // 10 >= 10 and blank: holds
     "CMD CHANGE FIELD(#PGP3) TO(2)\n"
     "CMD ENDCASE\n"
     "CMD RETURN\n",
     {"END PGP1 10.00", "END PGP3 2", "END JX1 4", "END PGA2 [   ]"}},
    {"SUBSTRING from a position for a length into a position for a length; one outside its field ends the function",
     "FIELD PGA1 A 6 0 N\nFIELD PGA2 A 6 0 N\nFIELD PGP3 P 3 0 N\n"
     "CMD FUNCTION OPTIONS(*DIRECT)\n"
     "CMD CHANGE FIELD(#PGA1) TO('ABCDEF')\n"
     "CMD CHANGE FIELD(#PGA2) TO('123456')\n"
     "CMD CHANGE FIELD(#PGP3) TO(2)\n"
     "CMD SUBSTRING FIELD(#PGA1 2 3) INTO_FIELD(#PGA2 #PGP3 4)\n"  // BCD into 2-5, blank filled: 1BCD 6
     "CMD SUBSTRING FIELD(#PGA1 5 3) INTO_FIELD(#PGA2)\n"          // 5 to 7 of 6 bytes: failed
     "CMD CHANGE FIELD(#PGP3) TO(9)\n"
     "CMD RETURN\n",
     {"END PGA2 [1BCD 6]", "END PGP3 2", "ENDED 2"}},
    {"a quotient to the most decimals of its operands and its target, cut: in a condition, whole, rounded",
     "FIELD PGP1 P 7 0 N\nFIELD PGP2 P 3 0 N\nFIELD PGP3 P 3 0 N\nFIELD PGF4 F 8 0 N\nFIELD PGF5 F 8 0 N\n"
     "FIELD PGS6 S 5 2 N\nFIELD PGS7 S 5 2 N\nFIELD PGS8 S 5 2 N\nFIELD PGS9 S 5 1 N\n"
     "CMD FUNCTION OPTIONS(*DIRECT)\n"
     "CMD IF COND('-0.3 / 5 < #PGP1')\n"  // -0.06 cut to one decimal: -0.0, not below 0
     "CMD CHANGE FIELD(#PGP2) TO(1)\n"
     "CMD ENDIF\n"
     "CMD IF COND('-0.30 / 5 < #PGP1')\n"  // -0.06 at two decimals: below 0
     "CMD CHANGE FIELD(#PGP3) TO(1)\n"
     "CMD ENDIF\n"
     "CMD CHANGE FIELD(#PGF4) TO('(#PGP1 - 1) / 3')\n"           // whole numbers: 0
     "CMD CHANGE FIELD(#PGF5) TO('(#PGP1 - 7) / 3 * 1.5')\n"     // -2 * 1.5 = -3
     "CMD CHANGE FIELD(#PGS6) TO('2 / 3') ROUND_UP(*YES)\n"      // 0.666.. rounded: 0.67
     "CMD CHANGE FIELD(#PGS7) TO('2 / 3 + 0') ROUND_UP(*YES)\n"  // 0.66 + 0: 0.66
     "CMD CHANGE FIELD(#PGS8) TO('-2 / 3')\n"                    // -0.66
     "CMD CHANGE FIELD(#PGS9) TO('7.25 / 2')\n"                  // 3.625 cut to 3.62, then to 3.6
     "CMD RETURN\n",
     {"END PGP2 0", "END PGP3 1", "END PGF4 0", "END PGF5 -3", "END PGS6 0.67", "END PGS7 0.66", "END PGS8 -0.66",
      "END PGS9 3.6"}},
    {"a fatal error in a subroutine ends it and its EXECUTE, the returned values handed back",
     "FIELD PGA1 A 4 0 N\nFIELD PGA2 A 4 0 N\nFIELD PGA3 A 4 0 N\nFIELD PGP4 P 3 0 N\n"
     "CMD FUNCTION OPTIONS(*DIRECT)\n"
     "CMD EXECUTE SUBROUTINE(PGSUB1) WITH_PARMS(#PGA2)\n"
     "CMD CHANGE FIELD(#PGP4) TO(1)\n"
     "CMD RETURN\n"
     "CMD SUBROUTINE NAME(PGSUB1) PARMS((#PGA1 *BOTH))\n"
     "CMD CHANGE FIELD(#PGA1) TO('ok')\n"
     "CMD SUBSTRING FIELD(#PGA1 3 5) INTO_FIELD(#PGA3)\n"  // 3 to 7 of 4 bytes: failed
     "CMD CHANGE FIELD(#PGA3) TO('no')\n"
     "CMD ENDROUTINE\n",
     {"END PGA2 [ok  ]", "END PGA3 [    ]", "END PGP4 0", "ENDED 2"}},
    {"INZ_LIST of a working list with INZ_ENTRY(*NO) takes the fields' values as with *YES",
     "FIELD PGP1 P 3 0 N\nFIELD PGP2 P 7 0 N\n"
     "CMD FUNCTION OPTIONS(*DIRECT)\n"
     "CMD DEF_LIST NAME(#PGLIST1) FIELDS(#PGP1) ENTRYS(10) COUNTER(#PGP2)\n"
     "CMD CHANGE FIELD(#PGP1) TO(4)\n"
     "CMD INZ_LIST NAMED(#PGLIST1) NUM_ENTRYS(2) INZ_ENTRY(*NO)\n"
     "CMD RETURN\n",
     {"END LIST PGLIST1 2", "END PGLIST1.1.PGP1 4", "END PGLIST1.2.PGP1 4", "END PGP2 2"}},
    {"*HIVAL and *LOVAL of each kind",
     "FIELD PGP1 P 7 2 N\nFIELD PGS2 S 5 5 N\nFIELD PGA3 A 2 0 N\nFIELD PGI4 I 2 0 N\nFIELD PGP5 P 6 0 N\n"
     "FIELD PGA6 A 3 0 N\nFIELD PGF7 F 8 0 N\nFIELD PGM8 M 8 0 N\nFIELD PGZ9 Z 29 0 N\nFIELD PGI10 I 8 0 N\n"
     "CMD FUNCTION OPTIONS(*DIRECT)\n"
     "CMD CHANGE FIELD(#PGP1) TO(*HIVAL)\n"
     "CMD CHANGE FIELD(#PGS2) TO(*LOVAL)\n"
     "CMD CHANGE FIELD(#PGA3) TO(*HIVAL)\n"
     "CMD CHANGE FIELD(#PGI4) TO(*HIVAL)\n"
     "CMD CHANGE FIELD(#PGP5) TO(*LOVAL)\n"
     "CMD CHANGE FIELD(#PGA6) TO(*LOVAL)\n"
     "CMD CHANGE FIELD(#PGF7) TO(*LOVAL)\n"
     "CMD CHANGE FIELD(#PGM8) TO(*HIVAL)\n"
     "CMD CHANGE FIELD(#PGZ9) TO(*HIVAL)\n"
     "CMD CHANGE FIELD(#PGI10) TO(*LOVAL)\n"
     "CMD RETURN\n",
     {"END PGP1 99999.99", "END PGS2 -0.99999", "END PGA3 [\\xFF\\xFF]", "END PGI4 32767", "END PGP5 -999999",
      "END PGA6 [\\x00\\x00\\x00]", "END PGF7 -1.79769313486232e+308", "END PGM8 23:59:59", "END PGZ9 9999-12-31 23:59:59.999999999",
      "END PGI10 -9223372036854775808"}},
    {"dates, times, timestamps and fixed characters from literals; a CASE of a time",
     "FIELD PGE1 E 10 0 N\nFIELD PGM2 M 8 0 N\nFIELD PGZ3 Z 29 0 N\nFIELD PGP4 P 3 0 N\nFIELD PGH5 H 4 0 N\n"
     "CMD FUNCTION OPTIONS(*DIRECT)\n"
     "CMD CHANGE FIELD(#PGE1) TO('2024-02-29')\n"
     "CMD CHANGE FIELD(#PGM2) TO('23:59:16')\n"
     "CMD CHANGE FIELD(#PGZ3) TO('2022-04-06 10:11:12.000000000')\n"
     "CMD CHANGE FIELD(#PGH5) TO('ABC')\n"
     "CMD CASE OF_FIELD(#PGM2)\n"
     "CMD WHEN VALUE_IS('< ''12:00:00''')\n"
     "CMD CHANGE FIELD(#PGP4) TO(1)\n"
     "CMD WHEN VALUE_IS('> ''12:00:00'' AND #PGE1 > ''2024-01-31''')\n"
     "CMD CHANGE FIELD(#PGP4) TO(2)\n"
     "CMD ENDCASE\n"
     "CMD RETURN\n",
     {"END PGE1 2024-02-29", "END PGM2 23:59:16", "END PGZ3 2022-04-06 10:11:12.000000000", "END PGH5 [ABC]",
      "END PGP4 2"}},
    {"SORT_LIST on two keys: the second orders the ties of the first",
     "FIELD PGA1 A 1 0 N\nFIELD PGP2 P 3 0 N\n"
     "CMD FUNCTION OPTIONS(*DIRECT)\n"
     "CMD DEF_LIST NAME(#PGLIST1) FIELDS(#PGA1 #PGP2) ENTRYS(10)\n"
     "CMD CHANGE FIELD(#PGA1) TO('A')\nCMD CHANGE FIELD(#PGP2) TO(1)\nCMD ADD_ENTRY TO_LIST(#PGLIST1)\n"
     "CMD CHANGE FIELD(#PGA1) TO('B')\nCMD CHANGE FIELD(#PGP2) TO(2)\nCMD ADD_ENTRY TO_LIST(#PGLIST1)\n"
     "CMD CHANGE FIELD(#PGA1) TO('A')\nCMD CHANGE FIELD(#PGP2) TO(3)\nCMD ADD_ENTRY TO_LIST(#PGLIST1)\n"
     "CMD SORT_LIST NAMED(#PGLIST1) BY_FIELDS((#PGA1 *ASCEND) (#PGP2 *DESCEND))\n"
     "CMD RETURN\n",
     {"END PGLIST1.1.PGP2 3", "END PGLIST1.2.PGP2 1", "END PGLIST1.3.PGA1 [B]", "END PGLIST1.3.PGP2 2"}},
    {"short and varying characters are held as fixed ones: *NAVAIL cut to their length, *HIVAL and *LOVAL bytes; "
     "a long and a double hold their default",
     "FIELD PGU1 U 10 0 N\nFIELD PGU2 U 2 0 N\nFIELD PGU3 U 5 0 N\nFIELD PGV1 1 3 0 N\nFIELD PGA1 A 5 0 N\n"
     "FIELD PGA2 A 9 0 N\nFIELD PGL1 L 9 0 N\nFIELD PGD1 D 15 2 N\n"
     "CMD FUNCTION OPTIONS(*DIRECT)\n"
     "CMD CHANGE FIELD(#PGU1) TO(*NAVAIL)\nCMD CHANGE FIELD(#PGU2) TO(*NAVAIL)\nCMD CHANGE FIELD(#PGU3) TO(*NAVAIL)\n"
     "CMD CHANGE FIELD(#PGV1) TO(*HIVAL)\nCMD CHANGE FIELD(#PGA1) TO(*NAVAIL)\nCMD CHANGE FIELD(#PGA2) TO(*NAVAIL)\n"
     "CMD CHANGE FIELD(#PGL1) TO(*DEFAULT)\nCMD CHANGE FIELD(#PGD1) TO(*DEFAULT)\n"
     "CMD RETURN\n",
     {"END PGU1 [N/AVAIL]", "END PGU2 []", "END PGU3 [N/AVA]", "END PGV1 [\\xFF\\xFF\\xFF]", "END PGA1 [N/AVA]",
      "END PGA2 [N/AVAIL  ]", "END PGL1 0", "END PGD1 0"}},
    {"GOTO *FIRST goes to the first label of the program, whatever its name",
     "FIELD PGP1 P 3 0 N\nFIELD PGP2 P 3 0 N\n"
     "CMD FUNCTION OPTIONS(*DIRECT)\n"
     "CMD CHANGE FIELD(#PGP1) TO(0)\n"
     "CMD M1: CHANGE FIELD(#PGP1) TO('#PGP1 + 1')\n"    // 1, 2, 3
     "CMD K: CHANGE FIELD(#PGP2) TO('#PGP2 + 10')\n"     // 10, 20, 30
     "CMD IF COND('#PGP1 < 3')\n"
     "CMD GOTO LABEL(*FIRST)\n"
     "CMD ENDIF\n"
     "CMD RETURN\n",
     {"END PGP1 3", "END PGP2 30"}},
    {"GOTO into a BEGIN_LOOP goes through its head (the counter from FROM); into a DOWHILE straight to the label",
     "FIELD PGP1 P 3 0 N\nFIELD PGP2 P 3 0 N\nFIELD PGP3 P 3 0 N\nFIELD PGP4 P 3 0 N\n"
     "CMD FUNCTION OPTIONS(*DIRECT)\n"
     "CMD CHANGE FIELD(#PGP1) TO(7)\n"
     "CMD GOTO LABEL(L1)\n"
     "CMD BEGIN_LOOP USING(#PGP1) FROM(1) TO(9) STEP(2)\n"  // 1 (label), then 3, 5, 7, 9 from the top; ends at 11
     "CMD CHANGE FIELD(#PGP3) TO('#PGP3 + 100')\n"
     "CMD L1: CHANGE FIELD(#PGP2) TO('#PGP2 + 1')\n"
     "CMD END_LOOP\n"
     "CMD CHANGE FIELD(#PGP4) TO(1)\n"
     "CMD GOTO LABEL(L2)\n"
     "CMD DOWHILE COND('#PGP4 < 5')\n"                        // 2 (label), then 3, 4, 5 from the top
     "CMD CHANGE FIELD(#PGP3) TO('#PGP3 + 1')\n"
     "CMD L2: CHANGE FIELD(#PGP4) TO('#PGP4 + 1')\n"
     "CMD ENDWHILE\n"
     "CMD RETURN\n",
     {"END PGP1 11", "END PGP2 5", "END PGP3 403", "END PGP4 5"}},
    {"an integer holds a whole number of its range, cut toward zero, up to its limits",
     "FIELD PGI1 I 1 0 N\nFIELD PGI2 I 2 0 N\nFIELD PGI3 I 4 0 N\n"
     "CMD FUNCTION OPTIONS(*DIRECT)\n"
     "CMD CHANGE FIELD(#PGI1) TO('-257 / 2')\n"     // -128.5 cut: -128, the lowest
     "CMD CHANGE FIELD(#PGI2) TO('-57 + 32824')\n"  // 32767, the highest
     "CMD CHANGE FIELD(#PGI3) TO('#PGI1 * 3')\n"    // fits
     "CMD RETURN\n",
     {"END PGI1 -128", "END PGI2 32767", "END PGI3 -384"}},
    {"a rounded value whose expression holds a quotient is rounded from its own value",
     "FIELD PGP1 P 7 0 N\nFIELD PGS2 S 5 2 N\nFIELD PGP3 P 15 5 N\nFIELD PGI4 I 4 0 N\n"
     "CMD FUNCTION OPTIONS(*DIRECT)\n"
     "CMD CHANGE FIELD(#PGP1) TO(500)\n"
     "CMD CHANGE FIELD(#PGS2) TO(-7.55)\n"
     "CMD CHANGE FIELD(#PGP3) TO('#PGP1 + #PGS2 * #PGI4 / 11.5 - 1') ROUND_UP(*YES)\n"  // 500 + 0 - 1
     "CMD RETURN\n",
     {"END PGP3 499.00000"}},
    {"a float result goes into a decimal field at 16 decimals; a float zero has no sign",
     "FIELD PGF1 F 8 0 N\nFIELD PGP2 P 31 23 N\nFIELD PGF3 F 4 0 N\nFIELD PGP4 P 5 2 N\n"
     "CMD FUNCTION OPTIONS(*DIRECT)\n"
     "CMD CHANGE FIELD(#PGP2) TO('#PGF1 - 81.6')\n"   // -81.599999999999994315658... at 16 decimals
     "CMD CHANGE FIELD(#PGF3) TO('-1 * #PGF1')\n"     // -0.0
     "CMD CHANGE FIELD(#PGF1) TO(0.7)\n"
     "CMD CHANGE FIELD(#PGP4) TO('#PGF1 - 0.4')\n"   // 0.29999999999999993 -> 0.2999999999999999 -> 0.29
     "CMD RETURN\n",
     {"END PGP2 -81.59999999999999430000000", "END PGF3 0", "END PGP4 0.29"}},
    {"a function that receives no data structure, an array that overlays nothing: the array's fields its entries",
     "FIELD PGP1 P 3 0 N\nFIELD PGP2 P 3 0 N\nFIELD PGP3 P 3 0 N\nFIELD PGX P 3 0 N\n"
     "CMD FUNCTION OPTIONS(*DIRECT) RCV_DS(*NONE)\n"
     "CMD DEF_ARRAY NAME(#PGY) INDEXES(#PGX) OF_FIELDS(#PGP1 #PGP2 #PGP3) OVERLAYING(*NONE)\n"
     "CMD CHANGE FIELD(#PGX) TO(2)\n"
     "CMD CHANGE FIELD(#PGY#PGX) TO(7)\n"
     "CMD CHANGE FIELD(#PGX) TO(3)\n"
     "CMD CHANGE FIELD(#PGY#PGX) TO('#PGP2 + 1')\n"
     "CMD RETURN\n",
     {"END PGP1 0", "END PGP2 7", "END PGP3 8"}},
    {"a date never set (NULs) moved into a timestamp: NULs, then the default time; compared by its bytes",
     "FIELD PGE1 E 10 0 N\nFIELD PGE2 E 10 0 N\nFIELD PGZ1 Z 26 0 N\nFIELD PGZ2 Z 26 0 N\nFIELD PGM1 M 8 0 N\n"
     "FIELD PGP1 P 1 0 N\nFIELD PGP2 P 1 0 N\nFIELD PGP3 P 1 0 N\n"
     "CMD FUNCTION OPTIONS(*DIRECT)\n"
     "CMD CHANGE FIELD(#PGZ2) TO(#PGE1)\n"  // 10 NULs, then " 00:00:00.000000000"
     "CMD CASE OF_FIELD(#PGZ1)\nCMD WHEN VALUE_IS('*EQ #PGZ2')\nCMD CHANGE FIELD(#PGP1) TO(1)\n"
     "CMD OTHERWISE\nCMD CHANGE FIELD(#PGP1) TO(2)\nCMD ENDCASE\n"  // 29 NULs differ from it
     "CMD IF COND('#PGZ1 < #PGZ2')\nCMD CHANGE FIELD(#PGP2) TO(1)\nCMD ENDIF\n"  // NUL before the blank
     "CMD CHANGE FIELD(#PGM1) TO(#PGZ2)\n"  // its time
     "CMD CHANGE FIELD(#PGE2) TO(#PGZ2)\n"  // its NULs
     "CMD IF COND('#PGE2 = #PGE1')\nCMD CHANGE FIELD(#PGP3) TO(1)\nCMD ENDIF\n"
     "CMD RETURN\n",
     {"END PGP1 2", "END PGP2 1", "END PGP3 1", "END PGM1 00:00:00", "END PGZ2 ", "END PGE2 "}},
};

/* Each function's final values, worked out by hand. */
TEST(Reference, GivesTheValuesTheRulesGive)
{
    // Each case runs the reference as a separate process on its own text, so no value carries from
    // one case into the next, and a failing case does not stop the rest. A trace of the GOTO into
    // a BEGIN_LOOP: PGP1 is 7, and GOTO L1 enters the body with the counter reset to FROM's 1,
    // making PGP2 1. The loop then runs from its top at 3, 5, 7 and 9, adding 100 four times to
    // PGP3 and bringing PGP2 to 5, and ends with the counter at 11. Entering the DOWHILE at L2
    // keeps PGP4 (2) and runs three more rounds, so PGP3 ends at 403.
    for (const Worked& w : kWorked) {
        // The case's description is added to every failure raised until the end of this round of
        // the loop, including the failures from expectLines and evaluate.
        SCOPED_TRACE(w.what);
        // A trace of the loops case. BEGIN_LOOP FROM(1) TO(4) STEP(2) runs at 1 and 3, bringing
        // PGP2 to 2, and leaves its counter at 5, past the bound. DOUNTIL runs its body before its
        // test, so PGP3 is 10 although '#PGP3 >= 0' held from the start. In the DOWHILE, CONTINUE
        // skips the LEAVE while PGP4 is 1 or 2, then LEAVE ends the loop at 3. EXIT gives ENDED 4.
        expectLines(evaluate(w.text), w.lines);
    }
}

/* Every field a command names is shown (and only those), with the I/O
** fields the function uses. */
TEST(Reference, ShowsTheFieldsTheFunctionUses)
{
    // Commands name only PGP2 and PGA1; PGP3 is defined but untouched. IF_STATUS IS(*OKAY)
    // IS_NOT(*ERROR) holds at this point, so PGP2 becomes 1. SET_MODE TO(*CHANGE) makes IF_MODE
    // IS(*ADD) fail, so PGA1 keeps its two blanks.
    const std::string out = evaluate("FIELD PGA1 A 2 0 N\nFIELD PGP2 P 3 0 N\nFIELD PGP3 P 3 0 N\n"
                                     "CMD FUNCTION OPTIONS(*DIRECT)\n"
                                     "CMD SET_MODE TO(*CHANGE)\n"
                                     "CMD IF_STATUS IS(*OKAY) IS_NOT(*ERROR)\n"
                                     "CMD CHANGE FIELD(#PGP2) TO(1)\n"
                                     "CMD ENDIF\n"
                                     "CMD IF_MODE IS(*ADD)\n"
                                     "CMD CHANGE FIELD(#PGA1) TO('X')\n"
                                     "CMD ENDIF\n"
                                     "CMD RETURN\n");
    // IO$MDE and IO$STS are listed alongside the function's own fields because it sets the mode
    // and tests the status. The mode is printed as CHG after SET_MODE and the status as two
    // blanks, exactly as the reference prints them.
    expectLines(out, {"END PGP2 1", "END PGA1 [  ]", "END IO$MDE [CHG]", "END IO$STS [  ]", "ENDED 1"});
    // A search for the bare name: PGP3 must appear nowhere in the output, on an END line or
    // anywhere else. Because it is a substring search, any other text holding PGP3 would also fail
    // this check.
    EXPECT_EQ(out.find("PGP3"), std::string::npos) << out;
}

/* A construct outside the rules it follows is named, with no values. */
TEST(Reference, NamesWhatItDoesNotCompare)
{
    // Each pair is a case text and the reference's exact, whole output for it: one NOT COMPARED
    // line naming the construct, with no END or ENDED lines. Traces: '1 / #PGP1' divides by PGP1,
    // never set and so 0, as unset fields show in the array case. 999 + 1 is 1000, one digit more
    // than P 3 0 holds. 100 + 100 is 200, outside what a one-byte integer holds. UPD_ENTRY runs
    // before any entry is current.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"FIELD PGE1 E 10 0 N\nCMD FUNCTION OPTIONS(*DIRECT)\nCMD CHANGE FIELD(#PGE1) TO(5)\nCMD RETURN\n",
         "NOT COMPARED a number into a field of kind E\n"},
        {"FIELD PGP1 P 3 0 N\nCMD FUNCTION OPTIONS(*DIRECT)\nCMD CALL PGM(PGCALL1)\nCMD RETURN\n",
         "NOT COMPARED CALL\n"},
        {"FIELD PGP1 P 3 0 N\nCMD FUNCTION OPTIONS(*DIRECT)\nCMD CHANGE FIELD(#PGP1) TO('1 / #PGP1')\nCMD RETURN\n",
         "NOT COMPARED a division by zero\n"},
        {"FIELD PGP1 P 3 0 N\nCMD FUNCTION OPTIONS(*DIRECT)\nCMD CHANGE FIELD(#PGP1) TO(999)\n"
         "CMD CHANGE FIELD(#PGP1) TO('#PGP1 + 1')\nCMD RETURN\n",
         "NOT COMPARED a value that does not fit its field (a fatal error)\n"},
        {"FIELD PGI1 I 1 0 N\nCMD FUNCTION OPTIONS(*DIRECT)\nCMD CHANGE FIELD(#PGI1) TO('100 + 100')\nCMD RETURN\n",
         "NOT COMPARED a value that does not fit its field (a fatal error)\n"},
        {"FIELD PGP1 P 3 0 N\nCMD FUNCTION OPTIONS(*DIRECT)\nCMD DEF_LIST NAME(#PGLIST1) FIELDS(#PGP1)\n"
         "CMD GOTO LABEL(L10)\nCMD SELECTLIST NAMED(#PGLIST1)\nCMD L10: MESSAGE MSGTXT('in')\nCMD ENDSELECT\n"
         "CMD RETURN\n",
         "NOT COMPARED a GOTO into a SELECTLIST\n"},
        {"FIELD PGP1 P 3 0 N\nCMD FUNCTION OPTIONS(*DIRECT)\nCMD DEF_LIST NAME(#PGLIST1) FIELDS(#PGP1)\n"
         "CMD UPD_ENTRY IN_LIST(#PGLIST1)\nCMD RETURN\n",
         "NOT COMPARED UPD_ENTRY with no current entry\n"},
        {"FIELD PGP1 P 5 2 N\nFIELD PGF2 F 8 0 N\nCMD FUNCTION OPTIONS(*DIRECT)\n"
         "CMD CHANGE FIELD(#PGF2) TO('(#PGP1 - 1) / 3')\nCMD RETURN\n",
         "NOT COMPARED a quotient with decimals stored into a float field (divided in floating point or in decimals)\n"},
        {"FIELD PGP1 P 3 0 N\nCMD FUNCTION OPTIONS(*DIRECT)\n"
         "CMD DEF_LIST NAME(#PGLIST1) FIELDS(#PGP1) ENTRYS(10) COUNTER(#PGP1)\n"
         "CMD ADD_ENTRY TO_LIST(#PGLIST1) INZ_ENTRY(*NO)\nCMD RETURN\n",
         "NOT COMPARED ADD_ENTRY INZ_ENTRY(*NO) of a list counted in its own field\n"},
        // a float field's digits past a double's own (a float result is stored at 16 decimals: modelled)
        {"FIELD PGP1 P 29 25 N\nFIELD PGF2 F 4 0 N\nCMD FUNCTION OPTIONS(*DIRECT)\n"
         "CMD CHANGE FIELD(#PGF2) TO(-31.27)\nCMD CHANGE FIELD(#PGP1) TO(#PGF2)\nCMD RETURN\n",
         "NOT COMPARED a float field moved into a decimal field of more than 16 decimals\n"},
        // entries laid over the bytes of a field (OVERLAYING(*NONE) is modelled)
        {"FIELD PGA1 A 40 0 N\nFIELD PGA2 A 10 0 N\nFIELD PGX P 3 0 N\nCMD FUNCTION OPTIONS(*DIRECT)\n"
         "CMD DEF_ARRAY NAME(#PGY) INDEXES(#PGX) OF_FIELDS(#PGA2) ENTRYS(3) OVERLAYING(#PGA1 5)\nCMD RETURN\n",
         "NOT COMPARED DEF_ARRAY OVERLAYING\n"},
        // a data structure received (RCV_DS(*NONE) is modelled)
        {"FIELD PGP1 P 3 0 N\nCMD FUNCTION OPTIONS(*DIRECT) RCV_DS(PGFILE1)\nCMD RETURN\n",
         "NOT COMPARED FUNCTION OPTIONS RCV_DS\n"},
    };
    // EXPECT_EQ on the whole text means any extra line fails the case, such as an END value
    // printed beside the NOT COMPARED line. The case text is shown with the failure.
    for (const auto& [text, said] : cases)
        EXPECT_EQ(evaluate(text), said) << text;
}

}  // namespace
