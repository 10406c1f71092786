// The generator of random table definitions: its own picture of what a
// case's record holds (the values the adders take, as the text form carries
// them, and the messages of those they refuse), its own writer of the
// definition text, and the statements the statement rules give for a record
// and a section, worked out here apart from the library.
#pragma once

#include "ctdgen.h"

namespace ctdgen {

struct MColumn {
    std::string name, desc, internal;
    char type = 0;
    uint32_t len = 0, dec = 0;
    bool notNull = false, autoFlag = false, ignore = false;
    char ksh = 0;
    uint16_t alloc = 0;
};
struct MKey {
    std::string column;
    bool desc = false;
};
struct MClause {
    std::string dbms, text;
};
struct MIndex {
    std::string name;
    bool unique = false;
    std::vector<MKey> keys;
    std::vector<MClause> appends;
};
struct MView {
    std::string name, internal, text, internalText;
};

struct Model {
    std::string internal, table, desc, collection, dtalib;
    char cmtctl = 'Y', nameFlag = ' ', atSign = '@';
    int16_t creation = 0;
    std::vector<MColumn> columns;
    std::string pkName;
    std::vector<MKey> pk;
    std::vector<MIndex> indexes;
    std::vector<MView> views;
    std::vector<MClause> appends;
    std::vector<std::string> messages;  // what the adders said, in order
    bool many = false;                  // a list taken to its 16-bit most
};

// The record the case's calls make through the adders.
Model model(const Case& c);
// The record a definition text of it gives when read for a section: the
// section's own append clauses only (388 for the others') and the reader's
// record-number key; `messages` are the reader's.
Model afterRead(const Model& m, const Section& s);
// The definition text the writer makes of a record (its Z decimals set
// from their length, as the writer sets them).
std::string definitionText(Model& m);

// The statements of a record in a section, as the statement rules give them.
struct Statements {
    std::string createTable;
    std::vector<int> createMessages;   // the numbers CREATE TABLE adds
    std::vector<std::string> indexes;  // CREATE INDEX of every index after CREATE TABLE
    std::vector<std::string> dropIndexes, views, dropViews;
    std::vector<std::string> primaryKey;  // drop and add, after CREATE TABLE
    std::string dropTable, copy, dropCopy, refill, oracleBlock, createName;
    std::string splitTable, splitCollection;
    std::string collection[3];
    Model after;  // the record after CREATE TABLE
};
Statements statements(const Model& m, const Section& s, bool internal);

// The delimited identifier of a name: the delimiter doubled in it.
std::string quoted(const std::string& name);

}  // namespace ctdgen
