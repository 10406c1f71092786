#!/usr/bin/env python3
"""The SQL reader of scripts/read-generated over programs written here in the
form the generator writes a SELECT_SQL's information entries: a statement
whose clauses name columns the way a developer writes them (without quotes,
in lower case, an aggregate over a packed field, "COUNT ( * )") is read by
SQLite and by each server the environment names; a statement a server
refuses is reported, naming the server. Ends 1 on the first difference."""
import os
import sys
import tempfile
from importlib.machinery import SourceFileLoader

HERE = os.path.dirname(os.path.abspath(__file__))
READER = SourceFileLoader('read_generated',
                          os.path.join(HERE, '..', '..', 'scripts', 'read-generated')).load_module()

FIELDS = '''   static struct X_FLD FUNCTION_FIELD_DEF[] =
   {
       U_NAME_TEXT_1,0,X_TYPE_PACKED,X_SUBTYPE_SIMPLE_FIELD,'N',9,BYTE_LEN_V_FIELD_AMOUNT,
         2,pX_NULL,0,NO
      ,U_NAME_TEXT_2,0,X_TYPE_ALPHA,X_SUBTYPE_SIMPLE_FIELD,'N',10,BYTE_LEN_V_FIELD_CUSTNO,
         0,pX_NULL,0,NO
   };
'''


def entry(kind, v1=None, v2=None, v3=None, real=None):
    lines = ['         pCurrentODBC->chInfoType = %s;' % kind]
    for member, value in (('ulInfoValue1', v1), ('ulInfoValue2', v2), ('pvchInfoValue3', v3),
                          ('pvchRealName', real)):
        if value is not None:
            lines.append('         pCurrentODBC->%s = %s;' % (member, value))
    return lines + ['         pCurrentODBC++;']


def c_literal(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def routine(columns, clauses):
    """A SELECT_SQL over DEMLIB.ORDERS: columns (field, column text) and the
    clauses' texts."""
    lines = ['      pCurrentODBC = pODBC;']
    for i, (field, text) in enumerate(columns):
        real = c_literal('"%s"' % text) if text.isidentifier() else None
        lines += entry('X_ODBC_SELECT_COLUMN', str(i), 'V_FIELD_' + field, c_literal(text), real)
    lines += entry('X_ODBC_SELECT_COLLECTION', '0', None, c_literal('"DEMLIB"'), c_literal('"DEMLIB"'))
    lines += entry('X_ODBC_SELECT_TABLE', '0', None, c_literal('"ORDERS"'), c_literal('"ORDERS"'))
    for kind, text in clauses:
        lines += entry(kind, '0', None, c_literal(text))
    return lines + ['      X_DBM_HANDLE_SELECT_SQL_READ_2;']


def findings_of(lines):
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, 'ORDERS.C')
        with open(path, 'w') as f:
            f.write('\n'.join(lines) + '\n' + FIELDS)
        tally = READER.Tally()
        return READER.read([path], readers=('sql',), tally=tally), tally.counts


def main():
    servers = [name for name, variable, _ in READER.SERVERS if os.environ.get(variable)]
    failures = []
    # the developer's clauses: an aggregate of the packed field and a
    # condition naming columns in lower case without quotes (the field
    # names the generator puts in delimited), COUNT with blanks
    taken, counts = findings_of(routine(
        [('CUSTNO', 'CUSTNO'), ('AMOUNT', ' SUM ( amount ) ')],
        [('X_ODBC_SELECT_WHERE', 'custno <> \'X\''), ('X_ODBC_SELECT_GROUP_BY', '"CUSTNO"'),
         ('X_ODBC_SELECT_HAVING', 'COUNT ( * ) > 1'), ('X_ODBC_SELECT_ORDER_BY', '"CUSTNO"')]))
    if taken:
        failures.append('a statement every reader takes was refused: %s' % taken)
    expected = {'sql: read by SQLite': 1}
    for name, variable, _ in READER.SERVERS:
        expected['sql: read by %s' % name if name in servers else
                 'sql: not read by %s (%s not set)' % (name, variable)] = 1
    if counts != expected:
        failures.append('counted %s, not %s' % (counts, expected))
    # a column of grouped rows that is not grouped: PostgreSQL refuses it
    # (SQLite and MariaDB take it)
    refused, counts = findings_of(routine([('CUSTNO', 'CUSTNO'), ('AMOUNT', 'AMOUNT')],
                                          [('X_ODBC_SELECT_GROUP_BY', '"CUSTNO"')]))
    if 'PostgreSQL' in servers:
        if len(refused) != 1 or 'PostgreSQL: ERROR:  column "ORDERS.AMOUNT" must appear in the GROUP BY' not in refused[0]:
            failures.append('PostgreSQL did not refuse the ungrouped column: %s' % refused)
        if counts.get('sql: refused by PostgreSQL') != 1:
            failures.append('the refusal was not counted: %s' % counts)
    elif refused:
        failures.append('refused without PostgreSQL: %s' % refused)
    # a column name that is no delimited identifier is the generator's fault
    bad, _ = findings_of(routine([('CUSTNO', 'CUSTNO')], [])[:1] +
                         entry('X_ODBC_SELECT_COLUMN', '0', 'V_FIELD_CUSTNO', '"CUST\\"NO"', c_literal('"CUST"NO"')) +
                         routine([], [])[1:])
    if not any('is not one SQL delimited identifier' in f for f in bad):
        failures.append('a broken column name was not reported: %s' % bad)
    for f in failures:
        print('read_generated_test: %s' % f)
    print('read_generated_test: servers %s; %d failures' % (servers or 'none', len(failures)))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
