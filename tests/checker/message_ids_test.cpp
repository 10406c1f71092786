// Every message id of the checker, id by id: a small function or component
// that meets the message's condition is checked (or generated) through the
// run driver in tools mode, and the message comes with its severity at its
// line (line 0: a message of the whole job, after the passes). The ids that
// no source can reach are listed with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/dqoz/dqoz.h"
#include "support/commands.h"
#include "support/scratch.h"
#include "tools_check_fixture.h"

namespace {

// The ids the checker's messages carry: those its handlers, passes and
// services issue (the ranges PRC0146-PRC0148, PRC0171-PRC0173 and
// PRC0216-PRC0220 with the ids between their ends).
const std::set<std::string> kCheckerIds = {
    "DCM0121", "DCM0122", "DCM0123", "DCM0501", "DCM1108", "DCM9898", "PRC0007", "PRC0009", "PRC0010", "PRC0011", "PRC0018",
    "PRC0019", "PRC0023", "PRC0024", "PRC0025", "PRC0044", "PRC0046", "PRC0047", "PRC0056", "PRC0058", "PRC0059",
    "PRC0063", "PRC0064", "PRC0069", "PRC0070", "PRC0072", "PRC0094", "PRC0106", "PRC0107", "PRC0112", "PRC0122",
    "PRC0137", "PRC0140", "PRC0142", "PRC0145", "PRC0146", "PRC0147", "PRC0148", "PRC0150", "PRC0152", "PRC0154",
    "PRC0155", "PRC0156", "PRC0158", "PRC0163", "PRC0164", "PRC0165", "PRC0170", "PRC0171", "PRC0172", "PRC0173",
    "PRC0178", "PRC0179", "PRC0181", "PRC0182", "PRC0185", "PRC0186", "PRC0195", "PRC0196", "PRC0200", "PRC0201",
    "PRC0202", "PRC0205", "PRC0208", "PRC0210", "PRC0211", "PRC0216", "PRC0217", "PRC0218", "PRC0219", "PRC0220",
    "PRC0237", "PRC0247", "PRC0248", "PRC0264", "PRC0265", "PRC0279", "PRC0280", "PRC0297", "PRC0298", "PRC0319",
    "PRC0320", "PRC0324", "PRC0330", "PRC0331", "PRC0332", "PRC0333", "PRC0334", "PRC0335", "PRC0336", "PRC0337",
    "PRC0338", "PRC0339", "PRC0344", "PRC0373", "PRC0377", "PRC0378", "PRC0379", "PRC0380", "PRC0381", "PRC1017",
    "PRC1019", "PRC1020", "PRC1022", "PRC1023", "PRC1036", "PRC1038", "PRC1050", "PRC1051", "PRC1052", "PRC1053",
    "PRC1054", "PRC1059", "PRC1065", "PRC1410", "PRC1411", "PRC1421", "PRC1422", "PRC1423", "PRC1424", "PRC1426", "PRC1427", "PRC1431",
    "PRC1441"};

enum class Job {
    Check,              // a function, checked
    Generate,           // a function, checked and generated
    Component,          // a component, checked
    ComponentGenerate,  // a component, checked and generated
};

// An id and the source that meets its condition: the message comes with
// the severity at the line.
struct Reached {
    const char* id;
    char severity;
    int line;
    Job job;
    std::vector<std::string> source;
    std::string setup = {};  // statements on the repository, after the source is stored
};

void PrintTo(const Reached& row, std::ostream* os)
{
    *os << row.id;
}

// An id that no source reaches, and why.
struct Unreached {
    const char* id;
    const char* why;
};

// The fields, files and lists the sources use: CUSTMST (key CUSTNO; fields
// CUSTNO, CUSTNAM, CUSTSTS, CREDIT), its view CUSTMSTL1, ORDLIN (keys
// ORDNO and LINNO) of the sample repository.
const std::string kBadKeyFile =
    "INSERT INTO QV_F27 (X27P_I, X27PFL, X27PLB) VALUES ('DEM', 'BADFILE', 'DEMLIB');"
    "INSERT INTO QV_F24 (X24P_I, X24PFL, X24PLB, X24FLD, X24KSQ) VALUES ('DEM', 'BADFILE', 'DEMLIB', 'BADKEY', 1);"
    "INSERT INTO QV_F03 (X03P_I, X03FLD, X03TYP, X03LEN, X03DEC, X03SP1) VALUES"
    " ('DEM', 'BADKEY', 'A', 5, 0, '             12345');";
const std::string kOtherDatabases =
    "INSERT INTO QV_F27 (X27P_I, X27PFL, X27PLB, X27EXF, X27SP1) VALUES"
    " ('DEM', 'EXTA', 'EXTLIB', 'X', ''), ('DEM', 'EXTC', 'EXTLIB', 'X', ''), ('DEM', 'EXTN', 'EXTLIB', 'X', '');"
    "INSERT INTO QV_FOF (XOFP_I, XOFPFL, XOFPLB, XOFDSN, XOFTYP) VALUES"
    " ('DEM', 'EXTA', 'EXTLIB', 'SALES', 'PGSQL'), ('DEM', 'EXTC', 'EXTLIB', 'STOCK', 'PGSQL');";
const std::string kConcat =
    "INSERT INTO QV_F47 (X47BIF, X47IDN, X47ARG, X47RET) VALUES ('CONCAT', 1, 2, 1);"
    "INSERT INTO QV_F48 (X48BIF, X48AOR, X48SEQ, X48ROO, X48TYP) VALUES"
    " ('CONCAT', 'A', 1, 'R', 'A'), ('CONCAT', 'A', 2, 'O', 'A'), ('CONCAT', 'R', 1, 'R', 'A');";
const std::string kProcessParameter =
    "INSERT INTO QV_F32 (X32P_I, X32MOD, X32SEQ, X32FLD) VALUES ('DEM', 'TSTPRC', 1, 'CUSTNO');";

const char* const kDirect = "FUNCTION OPTIONS(*DIRECT)";

// n GROUP_BY commands, each of m members named from the group's number.
std::vector<std::string> Groups(int n, int m)
{
    std::vector<std::string> lines = {kDirect};
    auto three = [](int k) { return std::string(k < 10 ? "00" : k < 100 ? "0" : "") + std::to_string(k); };
    for (int i = 0; i < n; ++i) {
        std::string line = "GROUP_BY NAME(XG_" + three(i) + ") FIELDS(";
        for (int k = 0; k < m; ++k)
            line += (k ? " #F" : "#F") + three(i) + three(k);
        lines.push_back(line + ")");
    }
    lines.push_back("RETURN");
    return lines;
}

std::vector<std::string> NestedIfs(int n)
{
    std::vector<std::string> lines = {kDirect};
    for (int i = 0; i < n; ++i)
        lines.push_back("IF COND('#CREDIT > 0')");
    for (int i = 0; i < n; ++i)
        lines.push_back("ENDIF");
    return lines;
}

std::vector<std::string> Component(std::vector<std::string> body)
{
    body.insert(body.begin(), "BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)");
    body.push_back("END_COM");
    return body;
}

// Fifty ranges of a whole number (FINT2, an integer of the dictionary),
// each with a special bound: more than one condition holds.
std::string FiftySpecialRanges()
{
    std::string ranges;
    for (int i = 1; i <= 50; ++i)
        ranges += (ranges.empty() ? "(*ZERO " : " (*ZERO ") + std::to_string(i) + ")";
    return "RANGECHECK FIELD(#FINT2) RANGE(" + ranges + ")";
}

const std::vector<Reached>& ReachedIds()
{
    static const std::vector<Reached> rows = {
        {"DCM0121",
         'F',
         2,
         Job::Check,
         {kDirect, "FETCH FIELDS(#CUSTSTS) FROM_FILE(BADFILE) WITH_KEY('A')"},
         kBadKeyFile},
        {"DCM0122", 'F', 2, Job::Check, {kDirect, "FETCH FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO 5)"}},
        {"DCM0123",
         'I',
         2,
         Job::Check,
         {kDirect, "SELECT FIELDS(#LINNO) FROM_FILE(ORDLIN) WITH_KEY(#ORDNO)", "ENDSELECT"}},
        {"DCM1108", 'F', 2, Job::Check, {kDirect, "FETCH FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(*MTXTNAME)"}},
        // a bracket the command parser finds open, in a source kept as whole
        // command texts (list kind '1'), which the parser reads
        {"DCM9898",
         'F',
         2,
         Job::Check,
         {kDirect, "CHANGE FIELD(#CUSTNAM TO('X')"},
         "UPDATE QV_SRC SET SRCKND = '1' WHERE SRCFMT = 'D9898'"},
        {"PRC0007", 'F', 2, Job::Check, {kDirect, "CHANGE FIELD(#CUSTNAM) NOSUCH(1)"}},
        {"PRC0009",
         'F',
         3,
         Job::Check,
         {kDirect, "DEF_LIST NAME(#WORKL) FIELDS(#CUSTNO #CUSTNAM) TYPE(*WORKING)",
          "SORT_LIST NAMED(#WORKL)"}},
        {"PRC0010", 'I', 0, Job::Check, {kDirect, "RETURN"}},
        {"PRC0011", 'I', 0, Job::Generate, {kDirect, "RETURN"}},
        {"PRC0018", 'F', 3, Job::Check, {kDirect, "L1: CHANGE FIELD(#CREDIT) TO(1)", "L1: RETURN"}},
        {"PRC0019", 'F', 2, Job::Check, {kDirect, "SELECT_SQL FIELDS(#CUSTNO) FROM_FILES((NOFILE))", "ENDSELECT"}},
        {"PRC0023", 'F', 2, Job::Check, {kDirect, "IF COND('#CREDIT > 0')", "RETURN"}},
        {"PRC0024", 'W', 2, Job::Check, {kDirect, "SELECT FIELDS(*ALL) FROM_FILE(CUSTMST)", "ENDSELECT"}},
        {"PRC0025",
         'F',
         2,
         Job::Check,
         {kDirect, "SELECT_SQL FIELDS(#CUSTNO) FROM_FILES((CUSTMST)) IO_ERROR(L55)", "ENDSELECT"}},
        {"PRC0044", 'F', 2, Job::Check, {kDirect, "ELSE", "RETURN"}},
        {"PRC0046", 'F', 2, Job::Check, {kDirect, "GOTO LABEL(L99)"}},
        // generation of a function of a process with parameters needs *DIRECT
        {"PRC0047", 'F', 0, Job::Generate, {"RETURN"}, kProcessParameter},
        {"PRC0056", 'F', 2, Job::Check, {kDirect, "DEFINE FIELD(#NEWFLD) REFFLD(#NOSUCH)"}},
        {"PRC0058", 'F', 2, Job::Check, {kDirect, "DEFINE FIELD(#NEWFLD)"}},
        {"PRC0059", 'F', 3, Job::Component,
         Component({"MTHROUTINE NAME(RUN)", "SET COM(#COM_OWNER) VALUE(#ABCDEFGHIJKL)", "ENDROUTINE"})},
        {"PRC0063", 'F', 2, Job::Check, {kDirect, "OVERRIDE FIELD(#NOFLD) LENGTH(3)"}},
        {"PRC0064", 'F', 2, Job::Check, {kDirect, "OVERRIDE FIELD(#CREDIT) LENGTH(1) DECIMALS(2)"}},
        {"PRC0069", 'W', 2, Job::Check, {kDirect, "OVERRIDE FIELD(#CUSTNO)"}},
        {"PRC0072", 'F', 3, Job::Check, {kDirect, "BEGINCHECK", "ON_ERROR IF_ERROR(L99)", "ENDCHECK"}},
        {"PRC0094", 'F', 0, Job::Check, {kDirect, "GROUP_BY NAME(XG_NEVER) FIELDS(#CUSTNO)", "RETURN"}},
        {"PRC0106",
         'F',
         2,
         Job::Check,
         {kDirect, "FETCH FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO) WITH_RRN(#CREDIT)"}},
        {"PRC0112", 'F', 2, Job::Check, {kDirect, "EXEC_CPF COMMAND('DSPLIB') IF_ERROR(L77)"}},
        {"PRC0122", 'F', 2, Job::Check, {kDirect, "EXECUTE SUBROUTINE(NOSUB)"}},
        {"PRC0137", 'F', 3, Job::Check, {kDirect, "DEF_REPORT PRT_FILE(QSYSPRT)", "PRINT LINE(#NOLINE)", "ENDPRINT"}},
        {"PRC0140",
         'F',
         0,
         Job::Check,
         {kDirect, "DEF_REPORT PRT_FILE(QSYSPRT)", "DEF_LINE NAME(#UNPRINTED) FIELDS(#CUSTNO)", "ENDPRINT"}},
        {"PRC0142", 'F', 0, Job::Check, {kDirect, "DEF_LINE NAME(#LINE1) FIELDS(#CUSTNO)", "PRINT LINE(#LINE1)"}},
        {"PRC0145", 'F', 2, Job::Check, {kDirect, "UPRINT FIELDS(#NOFLD)"}},
        {"PRC0146", 'F', 2, Job::Check, {kDirect, "KEEP_TOTAL OF_FIELD(#CREDIT) IN_FIELD(#CREDIT)"}},
        {"PRC0147",
         'F',
         3,
         Job::Check,
         {kDirect, "SELECT FIELDS(#CUSTNAM) FROM_FILE(CUSTMST)", "KEEP_TOTAL OF_FIELD(#CUSTNAM) IN_FIELD(#CREDIT)",
          "ENDSELECT"}},
        {"PRC0148",
         'F',
         3,
         Job::Check,
         {kDirect, "SELECT FIELDS(#CREDIT) FROM_FILE(CUSTMST)", "KEEP_TOTAL OF_FIELD(#CREDIT) IN_FIELD(#CUSTNAM)",
          "ENDSELECT"}},
        // a substring starts at position 1
        {"PRC0150", 'F', 2, Job::Check, {kDirect, "SUBSTRING FIELD(#CUSTNAM 0 3) INTO_FIELD(#CUSTSTS)"}},
        {"PRC0152", 'F', 2, Job::Check, {kDirect, "SELECTLIST NAMED(#NOLIST)", "ENDSELECT"}},
        {"PRC0154", 'F', 2, Job::Check, {kDirect, "LOC_ENTRY IN_LIST(#NOLIST) WHERE('#CREDIT > 0')"}},
        {"PRC0155",
         'F',
         3,
         Job::Check,
         {kDirect, "DEF_LIST NAME(#WORKL) FIELDS(#CUSTNO #CUSTNAM) TYPE(*WORKING)",
          "SORT_LIST NAMED(#WORKL) BY_FIELDS(#CREDIT)"}},
        {"PRC0156", 'F', 2, Job::Check, {kDirect, "SORT_LIST NAMED(#NOLIST) BY_FIELDS(#CUSTNO)"}},
        // the loop counts in a numeric field
        {"PRC0158", 'F', 2, Job::Check, {kDirect, "BEGIN_LOOP USING(#CUSTNAM) TO(5)", "END_LOOP"}},
        {"PRC0163", 'F', 2, Job::Check, {kDirect, "CALL PGM(MYPGM) PROCESS(DEMOPRC)"}},
        {"PRC0164", 'F', 2, Job::Check, {kDirect, "BROWSE FIELDS(#CUSTNO) FROM_FILE(NOFILE)"}},
        {"PRC0165", 'F', 4, Job::Check, {kDirect, "IF COND('#CREDIT > 0')", "ELSE", "ELSE", "ENDIF"}},
        {"PRC0170", 'F', 2, Job::Check, {kDirect, "SUBMIT PROCESS(DEMOPRC) FUNCTION(NOFUNC)"}},
        {"PRC0171", 'F', 2, Job::Check, {kDirect, "USE BUILTIN(CONCAT)"}, kConcat},
        {"PRC0172", 'F', 2, Job::Check, {kDirect, "USE BUILTIN(CONCAT) WITH_ARGS(#CREDIT) TO_GET(#CUSTNAM)"}, kConcat},
        {"PRC0173", 'F', 2, Job::Check, {kDirect, "USE BUILTIN(CONCAT) WITH_ARGS(#CUSTNAM) TO_GET(#CREDIT)"}, kConcat},
        {"PRC0178", 'F', 2, Job::Check, {kDirect, "POINT FILE(NOFILE) TO_FILE(X)"}},
        {"PRC0181", 'F', 2, Job::Check, {kDirect, "SELECT_SQL FROM_FILES((CUSTMST))", "ENDSELECT"}},
        {"PRC0182", 'F', 2, Job::Check, {kDirect, "OPEN FILE(NOFILE)"}},
        // a condition the expression check refuses
        {"PRC0195", 'F', 2, Job::Check, {kDirect, "DEF_COND NAME(*BAD) COND('#CREDIT >')"}},
        {"PRC0196",
         'F',
         3,
         Job::Check,
         {kDirect, "DEF_COND NAME(*TWICE) COND('#CREDIT > 0')", "DEF_COND NAME(*TWICE) COND('#CREDIT > 1')"}},
        // an empty entry between the values
        {"PRC0200", 'F', 2, Job::Check, {kDirect, "FETCH FIELDS(#CUSTNAM) FROM_FILE(ORDLIN) WITH_KEY(#ORDNO ())"}},
        {"PRC0202", 'W', 0, Job::Check, {kDirect, "DEFINE FIELD(#UNUSED) TYPE(*CHAR) LENGTH(3)", "RETURN"}},
        {"PRC0205", 'F', 2, Job::Check, {kDirect, "RENAME FILE(NOFILE) FIELDS((#CUSTNO #CNO))"}},
        {"PRC0210",
         'F',
         2,
         Job::Check,
         {kDirect, "SELECT FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO) OPTIONS(*BLOCK 10)", "ENDSELECT"}},
        {"PRC0211", 'F', 2, Job::Check, {kDirect, "CHANGE FIELD() TO(1)"}},
        // an array name is the name character and at most three characters
        {"PRC0216", 'F', 2, Job::Check, {kDirect, "DEF_ARRAY NAME(MAR) INDEXES(#MI) OF_FIELDS(#CREDIT #CREDIT)"}},
        {"PRC0217", 'F', 2, Job::Check, {kDirect, "DEF_ARRAY NAME(#MAR) INDEXES(#INDEX) OF_FIELDS(#CREDIT #CREDIT)"}},
        {"PRC0218",
         'F',
         3,
         Job::Check,
         {kDirect, "DEF_ARRAY NAME(#MAR) INDEXES(#MI) OF_FIELDS(#CREDIT)",
          "DEF_ARRAY NAME(#MAR) INDEXES(#MJ) OF_FIELDS(#CUSTNO)"}},
        {"PRC0219", 'F', 2, Job::Check, {kDirect, "DEF_ARRAY NAME(#MIX) INDEXES(#MI) OF_FIELDS(#CREDIT #CUSTNAM)"}},
        // five entries of one byte from byte 27 of CUSTNAM (30 characters) end on byte 31, one past
        {"PRC0220", 'F', 2, Job::Check,
         {kDirect, "DEF_ARRAY NAME(#OVP) INDEXES(#OI) OF_FIELDS(#CUSTSTS) ENTRYS(5) OVERLAYING(#CUSTNAM 27)"}},
        {"PRC0247", 'F', 2, Job::Check, {kDirect, "SELECT_SQL FIELDS(#CUSTNO)", "ENDSELECT"}},
        {"PRC0248",
         'F',
         2,
         Job::Check,
         {kDirect, "SELECT_SQL FIELDS(#CUSTNO) FROM_FILES((CUSTMST A) (ORDLIN A))", "ENDSELECT"}},
        {"PRC0264", 'F', 2, Job::Check, {kDirect, "CALLCHECK FIELD(#CUSTNO) BY_CALLING(NOFUNC *DIRECT)"}},
        // a trigger receives its trigger information, no data structure
        {"PRC0265",
         'F',
         1,
         Job::Check,
         {"FUNCTION OPTIONS(*DIRECT) TRIGGER(*FIELD) RCV_DS(#CUSTDS)", "DEF_LIST NAME(#TRIG_LIST) FIELDS(#CUSTNO)"}},
        {"PRC0279", 'W', 2, Job::Check, {kDirect, "OPEN FILE(CUSTMST)", "CLOSE FILE(CUSTMST)"}},
        // a line of report 2 printed on report 1
        {"PRC0297",
         'F',
         5,
         Job::Check,
         {kDirect, "DEF_REPORT REPORT_NUM(1) PRT_FILE(QSYSPRT)", "DEF_REPORT REPORT_NUM(2) PRT_FILE(QSYSPRT)",
          "DEF_LINE NAME(#LINE2) FIELDS(#CUSTNO) REPORT_NUM(2)", "PRINT LINE(#LINE2) REPORT_NUM(1)",
          "PRINT LINE(#LINE2) REPORT_NUM(2)", "ENDPRINT REPORT_NUM(1)", "ENDPRINT REPORT_NUM(2)"}},
        {"PRC0298", 'F', 3, Job::Check, {kDirect, "DEF_REPORT PRT_FILE(QSYSPRT)", "SKIP TO_LINE(99)", "ENDPRINT"}},
        {"PRC0320", 'F', 2, Job::Check, {kDirect, "LEAVE"}},
        {"PRC0324",
         'W',
         0,
         Job::Check,
         {"FUNCTION OPTIONS(*DIRECT *WEBEVENT)", "DISPLAY FIELDS(#CUSTNO)", "CHANGE FIELD(#CUSTNO) TO(1)"}},
        {"PRC0330", 'F', 102, Job::Check, Groups(101, 1)},
        {"PRC0331",
         'F',
         3,
         Job::Check,
         {kDirect, "GROUP_BY NAME(XG_TWICE) FIELDS(#CUSTNO)", "GROUP_BY NAME(XG_TWICE) FIELDS(#CREDIT)",
          "CHANGE FIELD(XG_TWICE) TO(*NULL)"}},
        {"PRC0332", 'F', 2, Job::Check, {kDirect, "GROUP_BY NAME(XG_MORE) FIELDS(XG_LATER #CUSTNO)"}},
        {"PRC0333", 'F', 11, Job::Check, Groups(10, 100)},
        {"PRC0334", 'F', 2, Job::Check, {kDirect, "GROUP_BY NAME(XG_SELF) FIELDS(XG_SELF #CUSTNO)"}},
        {"PRC0335",
         'F',
         2,
         Job::Check,
         {kDirect, "SELECT FIELDS(*ALL *EXCLUDING CUSTNO) FROM_FILE(CUSTMST)", "ENDSELECT"}},
        // a CHANGE has no file whose fields *ALL could name
        {"PRC0336", 'F', 2, Job::Check, {kDirect, "CHANGE FIELD(*ALL) TO(*NULL)"}},
        {"PRC0337", 'F', 2, Job::Check, {kDirect, "SELECT FIELDS(*ALL) FROM_FILE(NOFILE)", "ENDSELECT"}},
        // a group of the 100 members of another and one more
        {"PRC0338", 'F', 3, Job::Check,
         [] {
             std::vector<std::string> lines = Groups(1, 100);
             lines.insert(lines.end() - 1, "GROUP_BY NAME(XG_MORE) FIELDS(XG_000 #CUSTNO)");
             return lines;
         }()},
        {"PRC0344",
         'F',
         3,
         Job::Check,
         {kDirect, "DEF_LIST NAME(#WORKL) FIELDS(#CUSTNO) TYPE(*WORKING)",
          "DLT_ENTRY NUMBER(#CUSTNAM) FROM_LIST(#WORKL)"}},
        {"PRC0373", 'F', 2, Job::Check, {kDirect, "USE BUILTIN(NOBIF)"}},
        {"PRC0377", 'F', 2, Job::Check, {kDirect, "INCLUDE PROCESS(*DIRECT) FUNCTION(NOSUCH)"}},
        {"PRC1410", 'F', 2, Job::Check, {kDirect, "INCLUDE PROCESS(*DIRECT) FUNCTION(P1410)"}},
        {"PRC1411", 'F', 2, Job::Check, {kDirect, FiftySpecialRanges()}},
        {"PRC1431",
         'F',
         5,
         Job::Check,
         {kDirect, "CASE OF_FIELD(#CREDIT)", "OTHERWISE", "RETURN", "WHEN VALUE_IS('= 1')", "ENDCASE"}},
        // a field of two arrays, or twice in a list's entry, and a list
        // defined twice
        {"PRC1421", 'F', 3, Job::Check,
         {kDirect, "DEF_ARRAY NAME(#MAR) INDEXES(#MI) OF_FIELDS(#CREDIT)",
          "DEF_ARRAY NAME(#MAS) INDEXES(#MI) OF_FIELDS(#CREDIT)"}},
        {"PRC1422", 'F', 2, Job::Check, {kDirect, "DEF_LIST NAME(#ML) FIELDS(#CUSTNO #CREDIT #CUSTNO)"}},
        {"PRC1423", 'F', 3, Job::Check,
         {kDirect, "DEF_LIST NAME(#ML) FIELDS(#CUSTNO)", "DEF_LIST NAME(#ML) FIELDS(#CREDIT)"}},
        // an alphanumeric field of the dictionary longer than the 256
        // characters the run time's blanks reach, at its first use
        {"DCM0501", 'F', 2, Job::Check, {kDirect, "CHANGE FIELD(#LONGA) TO('X')", "CHANGE FIELD(#LONGA) TO('Y')"},
         "INSERT INTO QV_F03 (X03P_I, X03FLD, X03TYP, X03LEN, X03DEC, X03SP1) VALUES ('DEM', 'LONGA', 'A', 300, 0, '');"},
        // two lists' entry names that meet (list A_B's field CUSTNO, list
        // A's field B_CUSTNO)
        {"PRC1427", 'F', 4, Job::Check,
         {kDirect, "DEFINE FIELD(#B_CUSTNO) TYPE(*CHAR) LENGTH(2)", "DEF_LIST NAME(#A_B) FIELDS(#CUSTNO)",
          "DEF_LIST NAME(#A) FIELDS(#B_CUSTNO)"}},
        // one function field renamed from two fields of one file
        {"PRC1426", 'F', 3, Job::Check,
         {kDirect, "RENAME FILE(CUSTMST) FIELDS((#CUSTNAM #FLWCNAM))", "RENAME FILE(CUSTMST) FIELDS((#CREDIT #FLWCNAM))"}},
        // a member of a data record of the component's description whose
        // field the dictionary does not hold (the description of DEMOREC,
        // its record OrderData's member CREDIT renamed)
        {"PRC1424", 'F', 0, Job::Component, Component({"MTHROUTINE NAME(RUN)", "ENDROUTINE"}),
         "INSERT INTO QV_OBN SELECT XBNP_I, 'CP1424', XBNNID, XBNPAR, XBNLST, XBNSEQ, XBNKND FROM QV_OBN "
         "WHERE XBNCMP = 'DEMOREC';"
         "INSERT INTO QV_OBW SELECT XBWP_I, 'CP1424', XBWNID, XBWWRD, XBWTYP, XBWNUM, XBWTXT FROM QV_OBW "
         "WHERE XBWCMP = 'DEMOREC';"
         "UPDATE QV_OBW SET XBWTXT = 'NOSUCHFLD' WHERE XBWCMP = 'CP1424' AND XBWNID = 9 AND XBWWRD = 1;"},
        // a SELECT loop of S1 whose body executes S2, which executes S1 again
        {"PRC1441",
         'F',
         4,
         Job::Check,
         {kDirect, "EXECUTE SUBROUTINE(S1)", "SUBROUTINE NAME(S1)", "SELECT FIELDS(#CUSTNO) FROM_FILE(CUSTMST)",
          "EXECUTE SUBROUTINE(S2)", "ENDSELECT", "ENDROUTINE", "SUBROUTINE NAME(S2)", "IF COND('#CUSTNO = 0')",
          "EXECUTE SUBROUTINE(S1)", "ENDIF", "ENDROUTINE"}},
        {"PRC0378",
         'F',
         2,
         Job::Check,
         {kDirect, "SELECT_SQL FIELDS(#CUSTNO) FROM_FILES((EXTN))", "ENDSELECT"},
         kOtherDatabases},
        {"PRC0379",
         'W',
         2,
         Job::Check,
         {kDirect, "SELECT_SQL FIELDS(#CUSTNO) FROM_FILES((CUSTMST) (EXTA))", "ENDSELECT"},
         kOtherDatabases},
        {"PRC0380",
         'W',
         2,
         Job::Check,
         {kDirect, "SELECT_SQL FIELDS(#CUSTNO) FROM_FILES((EXTA) (EXTC))", "ENDSELECT"},
         kOtherDatabases},
        {"PRC0381",
         'I',
         2,
         Job::Check,
         {kDirect, "SELECT_SQL FIELDS(#CUSTNO) FROM_FILES((EXTA) (EXTC))", "ENDSELECT"},
         kOtherDatabases},
        {"PRC1017", 'F', 0, Job::Generate, {"RETURN"}},
        {"PRC1019",
         'W',
         2,
         Job::Generate,
         {kDirect, "SELECT_SQL FIELDS(#CUSTNO) FROM_FILES((CUSTMSTL1))", "ENDSELECT"}},
        {"PRC1020",
         'W',
         2,
         Job::Generate,
         {kDirect, "SELECT_SQL FIELDS(#CUSTNO) FROM_FILES((CUSTMSTL1))", "ENDSELECT"}},
        {"PRC1022",
         'W',
         2,
         Job::Check,
         {kDirect, "SELECT FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) GENERIC(*YES) OPTIONS(*STARTKEY)", "ENDSELECT"}},
        {"PRC1023", 'F', 101, Job::Check, NestedIfs(100)},
        {"PRC1036", 'F', 2, Job::Check, {kDirect, "GOTO LABEL(A_B)"}},
        {"PRC1038", 'F', 2, Job::Check, {kDirect, "CALL PROCESS(*DIRECT) FUNCTION(NOFUNC)"}},
        {"PRC1050", 'F', 2, Job::Component, Component({"CHANGE FIELD(#CREDIT) TO(1)"})},
        {"PRC1051", 'F', 2, Job::Check, {kDirect, "DEFINE_EVT NAME(DONE)"}},
        {"PRC1052", 'F', 3, Job::Component,
         Component({"MTHROUTINE NAME(RUN)", "MESSAGE MSGTXT('Hello')", "ENDROUTINE"})},
        {"PRC1053", 'I', 0, Job::Component, Component({"MTHROUTINE NAME(RUN)", "ENDROUTINE"})},
        {"PRC1054", 'I', 0, Job::ComponentGenerate, Component({"MTHROUTINE NAME(RUN)", "ENDROUTINE"})},
        {"PRC1059", 'F', 2, Job::Check, {kDirect, "NOSUCHCMD FIELD(#CUSTNO)"}},
        {"PRC1065", 'F', 2, Job::Check, {kDirect, "SELECT_SQL FIELDS(#CUSTSTS) FROM_FILES((ORDLIN))", "ENDSELECT"}},
    };
    return rows;
}

const std::vector<Unreached>& UnreachedIds()
{
    static const std::vector<Unreached> rows = {
        {"PRC0070",
         "named for MESSAGE, ABORT, EXIT and MENU beside *WINDOW without a condition; their values are the ones "
         "the parameter preparation allows (DCM0310 for any other), and the command is refused in a component "
         "under PRC1052"},
        {"PRC0107",
         "named with PRC0106 for the key parameters without a condition; the key values are matched against the "
         "file's keys by the key check (DCM0121, DCM0122, DCM0123, DCM1108, PRC0200) and keys given two ways are "
         "PRC0106"},
        {"PRC0179",
         "named by the file usage check without a condition; a file the partition does not hold is reported where "
         "a command names it (PRC0019, PRC0164) and has no usage record, and one opened and never used is PRC0279"},
        {"PRC0280", "named by the file usage check without a condition (see PRC0179)"},
        {"PRC0185",
         "named for FETCH without a condition; FETCH is the common file check's, whose conditions have their own "
         "ids (PRC0019, PRC0106, the key check)"},
        {"PRC0186", "named for FETCH without a condition (see PRC0185)"},
        {"PRC0201",
         "named by the field usage check without a condition beside PRC0202, a field defined and never used"},
        {"PRC0208",
         "named for BROWSE without a condition; its file is PRC0164 and its fields are the field list expansion's "
         "(PRC0335 to PRC0338)"},
        {"PRC0237", "named for BROWSE without a condition (see PRC0208)"},
        {"PRC0319",
         "named by the field usage check without a condition; a field read before a command changes it reads its "
         "initial value (its default, or blanks or zero), which every field of a function has, so no source is "
         "at fault"},
        {"PRC0339",
         "the field list expansion's answer to a request letter other than O, C, G and X, which no caller passes: "
         "the checker asks only for those four"},
    };
    return rows;
}

}  // namespace

namespace {

// The findings a job printed: id, severity and line (0 when the message
// stands for the whole job).
struct Shown {
    std::string id;
    char severity;
    int line;
};

std::vector<Shown> ShownFindings(const std::vector<std::string>& lines)
{
    static const std::regex kLine(R"(^<[A-Z]{3}>([A-Z]{3}[0-9]{4}) ([FWI])(?: Line ([0-9]+))?)");
    std::vector<Shown> out;
    for (const std::string& line : lines) {
        std::smatch m;
        if (std::regex_search(line, m, kLine))
            out.push_back({m[1].str(), m[2].str()[0], m[3].matched ? std::stoi(m[3].str()) : 0});
    }
    return out;
}

class CheckerMessage : public ToolsCheckFixture, public ::testing::WithParamInterface<Reached> {
protected:
    static std::unique_ptr<testsupport::SampleCopy> sample_;

    static void SetUpTestSuite() { sample_ = std::make_unique<testsupport::SampleCopy>("dqov-messages"); }
    static void TearDownTestSuite() { sample_.reset(); }

    void SetUp() override
    {
        ToolsCheckFixture::SetUp();
        // the library's own steps, generation among them, into a root of
        // the suite's own
        P31O2_SetRunSeams(nullptr);
        DosSetEnvironmentRoot(sample_->root().c_str());
    }

    // Stores a function of the lines in process TSTPRC.
    void storeFunction(const std::string& name, const std::vector<std::string>& lines)
    {
        std::string sql = "INSERT OR IGNORE INTO QV_F20 (X20P_I, X20MOD) VALUES ('DEM', 'TSTPRC');"
                          "INSERT INTO QV_F23 (X23P_I, X23MOD, X23FMT) VALUES ('DEM', 'TSTPRC', '" +
                          name + "');";
        for (size_t i = 0; i < lines.size(); ++i) {
            std::string label, rest = lines[i];
            if (size_t colon = rest.find(':'); colon != std::string::npos && colon <= 3) {
                label = rest.substr(0, colon);
                rest = rest.substr(colon + 1);
            }
            rest.erase(0, rest.find_first_not_of(' '));
            const size_t blank = rest.find(' ');
            const std::string command = rest.substr(0, blank);
            const std::string parameters = blank == std::string::npos ? "" : rest.substr(blank + 1);
            sql += "INSERT INTO QV_SRC (SRCP_I, SRCMOD, SRCFMT, SRCSEQ, SRCLBL, SRCCMD, SRCPRM) VALUES ('DEM', "
                   "'TSTPRC', '" +
                   name + "', " + std::to_string(i + 1) + ", " + testsupport::sqlQuote(label) + ", " +
                   testsupport::sqlQuote(command) + ", " + testsupport::sqlQuote(parameters) + ");";
        }
        exec(sql);
    }

    // Stores a component of the lines (kind word 0).
    void storeComponent(const std::string& name, const std::vector<std::string>& lines)
    {
        std::string sql = "DELETE FROM QV_OCS WHERE XCSCMP = '" + name + "'; INSERT INTO QV_OCD VALUES ('DEM', '" +
                          name + "', 0, '');";
        for (size_t i = 0; i < lines.size(); ++i)
            sql += "INSERT INTO QV_OCS VALUES ('DEM', '" + name + "', " + std::to_string(i + 1) + ", " +
                   testsupport::sqlQuote(lines[i]) + ");";
        exec(sql);
    }

    // Runs the row's job; what it printed.
    std::string run(const Reached& row)
    {
        const std::string name = std::string(row.id).substr(0, 1) + std::string(row.id).substr(3);
        int32_t result = -9;
        errors = warnings = 0;
        const bool component = row.job == Job::Component || row.job == Job::ComponentGenerate;
        const char option = row.job == Job::Generate || row.job == Job::ComponentGenerate ? 'G' : 'C';
        if (component)
            storeComponent("C" + name, row.source);
        else
            storeFunction(name, row.source);
        if (!row.setup.empty())
            exec(row.setup);
        return component ? RunToolsJob(sys, ("C" + name).c_str(), "*COMP", option, errors, warnings, result)
                         : RunToolsJob(sys, "TSTPRC", name.c_str(), option, errors, warnings, result);
    }
};

std::unique_ptr<testsupport::SampleCopy> CheckerMessage::sample_;

TEST_P(CheckerMessage, ComesWithItsSeverityAtItsLine)
{
    const Reached& row = GetParam();
    const std::string output = run(row);
    const std::vector<Shown> shown = ShownFindings(Lines(output));
    const bool found = std::any_of(shown.begin(), shown.end(), [&](const Shown& s) {
        return s.id == row.id && s.severity == row.severity && s.line == row.line;
    });
    EXPECT_TRUE(found) << row.id << " " << row.severity << " at line " << row.line << "; the job printed:\n" << output;
}

INSTANTIATE_TEST_SUITE_P(Ids, CheckerMessage, ::testing::ValuesIn(ReachedIds()),
                         [](const ::testing::TestParamInfo<Reached>& info) { return std::string(info.param.id); });

// A form the generator cannot write is refused at its line by the check
// that generation follows: the job ends with the finding and no program.
TEST_F(CheckerMessage, AFormTheGeneratorCannotWriteIsRefusedAtItsLine)
{
    struct Form {
        const char* function;
        std::vector<std::string> source;
        const char* id;
        int line;
    };
    const std::vector<Form> forms = {
        {"NOALL", {kDirect, "CHANGE FIELD(*ALL) TO(*NULL)"}, "PRC0336", 2},
        {"NOEXCL",
         {kDirect, "GROUP_BY NAME(XG_A) FIELDS(#CUSTNO #CUSTNAM)", "CHANGE FIELD(XG_A *EXCLUDING #CUSTNO) TO(*NULL)"},
         "PRC0211",
         3},
        {"NOARR", {kDirect, "DEF_ARRAY NAME(MAR) INDEXES(#MI) OF_FIELDS(#CREDIT #CREDIT)"}, "PRC0216", 2},
        {"NOSUB", {kDirect, "SUBSTRING FIELD(#CUSTNAM 0 3) INTO_FIELD(#CUSTSTS)"}, "PRC0150", 2},
        // an entry deleted inside two SELECTLIST loops over one list: the loops share the
        // list's place, which the inner one moves (the outer one read an entry twice)
        {"NODLT2",
         {kDirect, "DEF_LIST NAME(#WL) FIELDS(#CUSTNO) TYPE(*WORKING)", "SELECTLIST NAMED(#WL)",
          "SELECTLIST NAMED(#WL)", "DLT_ENTRY FROM_LIST(#WL)", "ENDSELECT", "ENDSELECT"},
         "PRC0344",
         5},
        // an array lies over the bytes of a fixed field: not a varying text, a date, an integer or a Boolean
        {"NOOVH", {kDirect, "DEF_ARRAY NAME(#OVH) INDEXES(#OI) OF_FIELDS(#CUSTSTS) ENTRYS(3) OVERLAYING(#FNOTE 1)"},
         "PRC0219", 2},
        {"NOOVE", {kDirect, "DEF_ARRAY NAME(#OVE) INDEXES(#OI) OF_FIELDS(#CUSTSTS) ENTRYS(3) OVERLAYING(#FDATE 1)"},
         "PRC0219", 2},
        {"NOOVI", {kDirect, "DEF_ARRAY NAME(#OVI) INDEXES(#OI) OF_FIELDS(#CUSTSTS) ENTRYS(3) OVERLAYING(#FINT8 1)"},
         "PRC0219", 2},
        {"NOOVY", {kDirect, "DEF_ARRAY NAME(#OVY) INDEXES(#OI) OF_FIELDS(#CUSTSTS) ENTRYS(3) OVERLAYING(#FACTIVE 1)"},
         "PRC0219", 2},
        // its fields share their storage: one that may hold null (FNULLAMT, P 11 2) and one that may
        // not, of the same type, length and decimals, are held apart
        {"NOARN",
         {kDirect, "DEFINE FIELD(#NNAMT) TYPE(*DEC) LENGTH(11) DECIMALS(2)",
          "DEF_ARRAY NAME(#ARN) INDEXES(#OI) OF_FIELDS(#FNULLAMT #NNAMT)"},
         "PRC0219", 3},
        // nor do its entries run past the field's last byte (CUSTNAM: 30 characters; 26 + 5 > 30)
        // (the array is larger than the field it lies over)
        {"NOOVP", {kDirect, "DEF_ARRAY NAME(#OVP) INDEXES(#OI) OF_FIELDS(#CUSTSTS) ENTRYS(5) OVERLAYING(#CUSTNAM 27)"},
         "PRC0220", 2},

        // the bytes of the field overlaid count from 1, and an array has an entry at least:
        // a 0 is refused at the line, as -1 is (it was laid over byte 1, or made an array of none)
        {"NOOV0", {kDirect, "DEF_ARRAY NAME(#OV0) INDEXES(#OI) OF_FIELDS(#CUSTSTS) ENTRYS(3) OVERLAYING(#CUSTNAM 0)"},
         "DCM0310", 2},
        {"NOOVN", {kDirect, "DEF_ARRAY NAME(#OVN) INDEXES(#OI) OF_FIELDS(#CUSTSTS) ENTRYS(3) OVERLAYING(#CUSTNAM -1)"},
         "DCM0310", 2},
        {"NOOVZ", {kDirect, "DEF_ARRAY NAME(#OVZ) INDEXES(#OI) OF_FIELDS(#CUSTSTS) ENTRYS(0) OVERLAYING(#CUSTNAM 1)"},
         "DCM0310", 2},
        {"NOARZ", {kDirect, "DEF_ARRAY NAME(#ARZ) INDEXES(#OI) OF_FIELDS(#CUSTSTS) ENTRYS(0)"}, "DCM0310", 2},
        // an open query selects from one file: every file is no table its I/O module could open
        {"NOOPQ", {kDirect, "OPEN FILE(*ALL) USE_OPTION(*OPNQRYF) QRYSLT(*ALL) KEYFLD(*FILE)", "RETURN"}, "PRC0182", 2},
        // two subroutines whose names become one identifier would be one routine defined twice,
        // and both EXECUTEs would call it: the second is refused naming both
        {"NOSUBI",
         {kDirect, "EXECUTE SUBROUTINE(S-1)", "EXECUTE SUBROUTINE(S_1)", "RETURN", "SUBROUTINE NAME(S-1)",
          "CHANGE FIELD(#CREDIT) TO(1)", "ENDROUTINE", "SUBROUTINE NAME(S_1)", "CHANGE FIELD(#CREDIT) TO(2)",
          "ENDROUTINE"},
         "PRC1253",
         8},
        // a value that is no field: an expression tests nothing for null
        {"NONULL",
         {kDirect, "DEFINE FIELD(#AUN) TYPE(*DEC) LENGTH(5) DECIMALS(0)", "IF_NULL FIELD('#AUN = 0')", "ENDIF"},
         "DCM0410",
         3},
    };
    const std::filesystem::path source = sample_->root() / "X_VELMO" / "X_DEM" / "SOURCE";
    for (const Form& form : forms) {
        storeFunction(form.function, form.source);
        int32_t result = -9;
        errors = warnings = 0;
        const std::string output = RunToolsJob(sys, "TSTPRC", form.function, 'G', errors, warnings, result);
        const std::vector<Shown> shown = ShownFindings(Lines(output));
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                [&](const Shown& s) { return s.id == form.id && s.line == form.line; }))
            << form.function << ":\n"
            << output;
        EXPECT_EQ(result, 0) << form.function;
        EXPECT_GT(errors, 0) << form.function;
        EXPECT_FALSE(std::filesystem::exists(source / (std::string(form.function) + ".C"))) << form.function;
    }
}

// The fields exchanged always are at most 200 in a function, a group
// counting its members and a name given again counting again (the list is
// made of every such command's names): the EXCHANGE
// *ALWAYS that takes the count past 200 is refused at its line (the
// generator's list of them holds no more), and a function of exactly 200
// is generated.
TEST_F(CheckerMessage, ExchangingAlwaysMoreThanTwoHundredFieldsIsRefusedAtTheCommandPastThem)
{
    const auto name = [](int i) {
        char n[8];
        std::snprintf(n, sizeof n, "#ZQ%03d", i);
        return std::string(n);
    };
    const auto names = [&](int from, int to) {
        std::string s;
        for (int i = from; i <= to; ++i)
            s += (s.empty() ? "" : " ") + name(i);
        return s;
    };
    std::vector<std::string> source = {kDirect};
    for (int i = 1; i <= 201; ++i)  // lines 2 to 202
        source.push_back("DEFINE FIELD(" + name(i) + ") TYPE(*CHAR) LENGTH(1)");
    source.push_back("GROUP_BY NAME(XG_ZQ) FIELDS(" + names(121, 200) + ")");  // line 203: 80 members
    source.push_back("EXCHANGE FIELDS(" + names(1, 100) + ") OPTION(*ALWAYS)");  // 204: 100
    source.push_back("EXCHANGE FIELDS(" + names(1, 20) + ") OPTION(*ALWAYS)");   // 205: again, 120
    source.push_back("EXCHANGE FIELDS(XG_ZQ) OPTION(*ALWAYS)");                  // 206: 200
    source.push_back("EXCHANGE FIELDS(" + name(201) + ")");                      // 207: not always, 200
    std::vector<std::string> over = source;
    over.push_back("EXCHANGE FIELDS(" + name(201) + ") OPTION(*ALWAYS)");  // 208: 201
    source.push_back("RETURN");
    over.push_back("RETURN");

    int32_t result = -9;
    storeFunction("EXALW1", source);
    errors = warnings = 0;
    std::string output = RunToolsJob(sys, "TSTPRC", "EXALW1", 'G', errors, warnings, result);
    EXPECT_EQ(result, 0) << output;
    EXPECT_EQ(errors, 0) << output;
    const std::filesystem::path folder = sample_->root() / "X_VELMO" / "X_DEM" / "SOURCE";
    EXPECT_TRUE(std::filesystem::exists(folder / "EXALW1.C")) << output;
    // every one of them is on the list: ZQ001 to ZQ020 twice, ZQ021 to ZQ100 and
    // the group's ZQ121 to ZQ200 once (the names after the group were once lost)
    std::ifstream in(folder / "EXALW1.C");
    const std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t head = code.find("asExchange_Always[] =");
    ASSERT_NE(head, std::string::npos);
    const std::string vector = code.substr(head, code.find('}', head) - head);
    std::map<std::string, int> listed;
    for (size_t at = vector.find("V_FIELD_ZQ"); at != std::string::npos; at = vector.find("V_FIELD_ZQ", at + 1))
        ++listed[vector.substr(at + 8, 5)];
    std::map<std::string, int> expected;
    for (int i = 1; i <= 200; ++i)
        if (i <= 100 || i > 120)
            expected[name(i).substr(1)] = i <= 20 ? 2 : 1;
    EXPECT_EQ(listed, expected);

    storeFunction("EXALW2", over);
    errors = warnings = 0;
    output = RunToolsJob(sys, "TSTPRC", "EXALW2", 'G', errors, warnings, result);
    const std::vector<Shown> shown = ShownFindings(Lines(output));
    std::vector<int> lines;
    for (const Shown& f : shown)
        if (f.id == "DCM0305")
            lines.push_back(f.line);
    EXPECT_EQ(lines, std::vector<int>{208}) << output;
    EXPECT_NE(output.find("Parameter FIELDS takes at most +0000200 entries."), std::string::npos) << output;
    EXPECT_GT(errors, 0);
}

// The table above reaches each id of the checker or says why none can.
TEST(CheckerMessageIds, EveryIdIsReachedOrListedWithItsReason)
{
    std::map<std::string, int> seen;
    for (const Reached& r : ReachedIds())
        ++seen[r.id];
    for (const Unreached& u : UnreachedIds()) {
        ++seen[u.id];
        EXPECT_NE(std::string(u.why), "") << u.id;
    }
    std::set<std::string> ids;
    for (const auto& [id, count] : seen) {
        EXPECT_EQ(count, 1) << id << " is listed more than once";
        ids.insert(id);
    }
    std::vector<std::string> missing, extra;
    std::set_difference(kCheckerIds.begin(), kCheckerIds.end(), ids.begin(), ids.end(), std::back_inserter(missing));
    std::set_difference(ids.begin(), ids.end(), kCheckerIds.begin(), kCheckerIds.end(), std::back_inserter(extra));
    EXPECT_EQ(missing, std::vector<std::string>{});
    EXPECT_EQ(extra, std::vector<std::string>{});
}

}  // namespace
