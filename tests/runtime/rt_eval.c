/*
** rt_eval.c: the instruction-table evaluator of the test run time
** (X_VAR_EvaluateExpression): a stack machine over the rows of an
** expression's instruction table, each an opcode of x_compopc.h and its
** operand word (an operand table index, a vector entry, a digits and
** decimals pair, or a scale).
**
** Values on the stack: exact decimals for the decimal and whole-number
** value types (LONG, LONGLONG, PACKED31, PACKED63, DECIMAL, INT32, INT64),
** doubles for DOUBLE and FLOAT64, booleans, strings (alphanumeric bytes or
** texts of dates and times), a high or low fill, and the field vector
** entry a pull stores into. Arithmetic on decimals is exact and fitted to
** the digits and decimals of its pair operand (a result too large ends the
** program through X_Fatal_Error); a division by zero ends it too. A pull
** stores the value into the field as the vector services do: a double at
** the scale of the pull's operand.
**
** It gives a meaning to the opcodes the object layer writes into tables:
** constants, field pushes of every kind, coercions between the numeric
** types, arithmetic, half-up rounding, comparisons, null tests, logic,
** pulls into fields of every kind, the dispatch gets and sets of every
** kind of field (through the field the run time holds for the property,
** pushed and pulled as a field of its kind), and the When groups of CASE over a number or a text. Any other opcode stops the run with a message naming
** it.
*/
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "rt.h"
#include "x_objid.h"

typedef struct {
    char kind; /* 'D' decimal, 'F' double, 'B' boolean, 'S' string, 'H' fill, 'V' vector entry */
    RT_DEC dec;
    double f;
    int b;               /* the boolean; the fill byte; the vector entry */
    const char *s;       /* a string's bytes */
    long length;         /* a string's length */
    int fixed;           /* the string is an alphanumeric field's, blanks to its length */
    int null;            /* SQL null: a field in that state, or a value or test made from one */
    char text[32];       /* the text of a date or time value */
} RT_VALUE;

/* The value types of the opcode families, in their order. */
enum { T_LONG, T_LONGLONG, T_DOUBLE, T_PACKED31, T_PACKED63, T_DECIMAL, T_INT32, T_INT64, T_FLOAT64 };

static int isDouble(int type)
{
    return type == T_DOUBLE || type == T_FLOAT64;
}

static int isWhole(int type)
{
    return type == T_LONG || type == T_LONGLONG || type == T_INT32 || type == T_INT64;
}

/* The names of x_compopc.h for the messages and the special pulls. */
typedef struct {
    int opcode;
    const char *name;
} RT_NAME;
#define N(x) {x, #x}
static const RT_NAME kSpecialPulls[] = {
    N(X_COMP_OPCODE_PULL_ALPHA_VECTOR_FROM_NULL), N(X_COMP_OPCODE_PULL_BINARY_VECTOR_FROM_NULL),
    N(X_COMP_OPCODE_PULL_BOOLEAN_VECTOR_FROM_NULL), N(X_COMP_OPCODE_PULL_DATETIME_VECTOR_FROM_NULL),
    N(X_COMP_OPCODE_PULL_DATE_VECTOR_FROM_NULL), N(X_COMP_OPCODE_PULL_FLOAT32_VECTOR_FROM_NULL),
    N(X_COMP_OPCODE_PULL_FLOAT64_VECTOR_FROM_NULL), N(X_COMP_OPCODE_PULL_INT16_VECTOR_FROM_NULL),
    N(X_COMP_OPCODE_PULL_INT32_VECTOR_FROM_NULL), N(X_COMP_OPCODE_PULL_INT64_VECTOR_FROM_NULL),
    N(X_COMP_OPCODE_PULL_INT8_VECTOR_FROM_NULL), N(X_COMP_OPCODE_PULL_INTU8_VECTOR_FROM_NULL),
    N(X_COMP_OPCODE_PULL_LOB_VECTOR_FROM_NULL), N(X_COMP_OPCODE_PULL_PACKED_VECTOR2_FROM_NULL),
    N(X_COMP_OPCODE_PULL_PACKED_VECTOR_FROM_NULL), N(X_COMP_OPCODE_PULL_SHORT_CHAR_VECTOR_FROM_NULL),
    N(X_COMP_OPCODE_PULL_SIGNED_VECTOR2_FROM_NULL), N(X_COMP_OPCODE_PULL_SIGNED_VECTOR_FROM_NULL),
    N(X_COMP_OPCODE_PULL_STRING_VECTOR_FROM_NULL), N(X_COMP_OPCODE_PULL_TIME_VECTOR_FROM_NULL),
    N(X_COMP_OPCODE_PULL_BINARY_VECTOR_FROM_SQLNULL), N(X_COMP_OPCODE_PULL_BOOLEAN_VECTOR_FROM_SQLNULL),
    N(X_COMP_OPCODE_PULL_DATETIME_VECTOR_FROM_SQLNULL), N(X_COMP_OPCODE_PULL_DATE_VECTOR_FROM_SQLNULL),
    N(X_COMP_OPCODE_PULL_FLOAT32_VECTOR_FROM_SQLNULL), N(X_COMP_OPCODE_PULL_FLOAT64_VECTOR_FROM_SQLNULL),
    N(X_COMP_OPCODE_PULL_INT16_VECTOR_FROM_SQLNULL), N(X_COMP_OPCODE_PULL_INT32_VECTOR_FROM_SQLNULL),
    N(X_COMP_OPCODE_PULL_INT64_VECTOR_FROM_SQLNULL), N(X_COMP_OPCODE_PULL_INT8_VECTOR_FROM_SQLNULL),
    N(X_COMP_OPCODE_PULL_INTU8_VECTOR_FROM_SQLNULL), N(X_COMP_OPCODE_PULL_LOB_VECTOR_FROM_SQLNULL),
    N(X_COMP_OPCODE_PULL_PACKED_VECTOR2_FROM_SQLNULL), N(X_COMP_OPCODE_PULL_SHORT_CHAR_VECTOR_FROM_SQLNULL),
    N(X_COMP_OPCODE_PULL_SIGNED_VECTOR2_FROM_SQLNULL), N(X_COMP_OPCODE_PULL_STRING_VECTOR_FROM_SQLNULL),
    N(X_COMP_OPCODE_PULL_TIME_VECTOR_FROM_SQLNULL),
    N(X_COMP_OPCODE_PULL_ALPHA_VECTOR_FROM_HIVAL), N(X_COMP_OPCODE_PULL_BINARY_VECTOR_FROM_HIVAL),
    N(X_COMP_OPCODE_PULL_BOOLEAN_VECTOR_FROM_HIVAL), N(X_COMP_OPCODE_PULL_DATETIME_VECTOR_FROM_HIVAL),
    N(X_COMP_OPCODE_PULL_DATE_VECTOR_FROM_HIVAL), N(X_COMP_OPCODE_PULL_FLOAT32_VECTOR_FROM_HIVAL),
    N(X_COMP_OPCODE_PULL_FLOAT64_VECTOR_FROM_HIVAL), N(X_COMP_OPCODE_PULL_INT16_VECTOR_FROM_HIVAL),
    N(X_COMP_OPCODE_PULL_INT32_VECTOR_FROM_HIVAL), N(X_COMP_OPCODE_PULL_INT64_VECTOR_FROM_HIVAL),
    N(X_COMP_OPCODE_PULL_INT8_VECTOR_FROM_HIVAL), N(X_COMP_OPCODE_PULL_INTU8_VECTOR_FROM_HIVAL),
    N(X_COMP_OPCODE_PULL_LOB_VECTOR_FROM_HIVAL), N(X_COMP_OPCODE_PULL_PACKED_VECTOR2_FROM_HIVAL),
    N(X_COMP_OPCODE_PULL_PACKED_VECTOR_FROM_HIVAL), N(X_COMP_OPCODE_PULL_SHORT_CHAR_VECTOR_FROM_HIVAL),
    N(X_COMP_OPCODE_PULL_SIGNED_VECTOR2_FROM_HIVAL), N(X_COMP_OPCODE_PULL_SIGNED_VECTOR_FROM_HIVAL),
    N(X_COMP_OPCODE_PULL_STRING_VECTOR_FROM_HIVAL), N(X_COMP_OPCODE_PULL_TIME_VECTOR_FROM_HIVAL),
    N(X_COMP_OPCODE_PULL_ALPHA_VECTOR_FROM_LOVAL), N(X_COMP_OPCODE_PULL_BINARY_VECTOR_FROM_LOVAL),
    N(X_COMP_OPCODE_PULL_BOOLEAN_VECTOR_FROM_LOVAL), N(X_COMP_OPCODE_PULL_DATETIME_VECTOR_FROM_LOVAL),
    N(X_COMP_OPCODE_PULL_DATE_VECTOR_FROM_LOVAL), N(X_COMP_OPCODE_PULL_FLOAT32_VECTOR_FROM_LOVAL),
    N(X_COMP_OPCODE_PULL_FLOAT64_VECTOR_FROM_LOVAL), N(X_COMP_OPCODE_PULL_INT16_VECTOR_FROM_LOVAL),
    N(X_COMP_OPCODE_PULL_INT32_VECTOR_FROM_LOVAL), N(X_COMP_OPCODE_PULL_INT64_VECTOR_FROM_LOVAL),
    N(X_COMP_OPCODE_PULL_INT8_VECTOR_FROM_LOVAL), N(X_COMP_OPCODE_PULL_INTU8_VECTOR_FROM_LOVAL),
    N(X_COMP_OPCODE_PULL_LOB_VECTOR_FROM_LOVAL), N(X_COMP_OPCODE_PULL_PACKED_VECTOR2_FROM_LOVAL),
    N(X_COMP_OPCODE_PULL_PACKED_VECTOR_FROM_LOVAL), N(X_COMP_OPCODE_PULL_SHORT_CHAR_VECTOR_FROM_LOVAL),
    N(X_COMP_OPCODE_PULL_SIGNED_VECTOR2_FROM_LOVAL), N(X_COMP_OPCODE_PULL_SIGNED_VECTOR_FROM_LOVAL),
    N(X_COMP_OPCODE_PULL_STRING_VECTOR_FROM_LOVAL), N(X_COMP_OPCODE_PULL_TIME_VECTOR_FROM_LOVAL),
    N(X_COMP_OPCODE_PULL_ALPHA_VECTOR_FROM_NAVAIL), N(X_COMP_OPCODE_PULL_BINARY_VECTOR_FROM_NAVAIL),
    N(X_COMP_OPCODE_PULL_LOB_VECTOR_FROM_NAVAIL), N(X_COMP_OPCODE_PULL_SHORT_CHAR_VECTOR_FROM_NAVAIL),
    N(X_COMP_OPCODE_PULL_STRING_VECTOR_FROM_NAVAIL),
    {0, NULL}};
#undef N

static const char *specialPull(int opcode)
{
    const RT_NAME *n;
    for (n = kSpecialPulls; n->name != NULL; ++n)
        if (n->opcode == opcode)
            return strrchr(n->name, '_') + 1;
    return NULL;
}

static void fail(const char *what, int opcode)
{
    RT_Stop("the evaluator: %s (opcode %d)", what, opcode);
}

/* ---- operands ---- */

static X_ULONG headerKind(const X_VAR_EXPRESSION_FRAME *frame, int k)
{
    return *(const X_ULONG *)(const void *)frame->ppOperandTable[k];
}

static void packedConstant(const char *p, long size, long scale, RT_DEC *d)
{
    long i;
    int place = 0, sign = (unsigned char)p[size - 1] & 0x0F;
    RT_DecZero(d);
    for (i = size - 1; i >= 0; --i) {
        const unsigned char byte = (unsigned char)p[i];
        if (i != size - 1)
            d->d[place++] = byte & 0x0F;
        d->d[place++] = byte >> 4;
    }
    d->scale = (int)scale;
    d->neg = (sign == 0xD || sign == 0xB) && !RT_DecIsZero(d);
}

/* A constant of the operand table as a value of the given type. */
static void constant(const X_VAR_EXPRESSION_FRAME *frame, int k, int type, RT_VALUE *v, int opcode)
{
    const void *factor = frame->ppOperandTable[k];
    v->kind = 'D';
    switch (headerKind(frame, k)) {
    case X_VAR_HEADER_KIND_FACTOR_LONG: RT_DecFromLongLong(&v->dec, ((const X_VAR_FACTOR_LONG *)factor)->lValue); break;
    case X_VAR_HEADER_KIND_FACTOR_LONGLONG:
        RT_DecFromLongLong(&v->dec, ((const X_VAR_FACTOR_LONGLONG *)factor)->llValue);
        break;
    case X_VAR_HEADER_KIND_FACTOR_DOUBLE: RT_DecFromDouble(&v->dec, ((const X_VAR_FACTOR_DOUBLE *)factor)->dValue, -1); break;
    case X_VAR_HEADER_KIND_FACTOR_DECIMAL_PACKED: {
        const X_VAR_FACTOR_DECIMAL_PACKED *p = factor;
        packedConstant(p->pchPacked, p->lSize, p->lScale, &v->dec);
        break;
    }
    case X_VAR_HEADER_KIND_FACTOR_DECIMAL_DOUBLE: {
        const X_VAR_FACTOR_DECIMAL_DOUBLE *p = factor;
        packedConstant(p->pchPacked, p->lSize, p->lScale, &v->dec);
        break;
    }
    case X_VAR_HEADER_KIND_FACTOR_STRING:
        v->kind = 'S';
        v->s = ((const X_VAR_FACTOR_STRING *)factor)->pvchValue;
        v->length = ((const X_VAR_FACTOR_STRING *)factor)->lSize;
        return;
    default: fail("an operand factor of an unknown kind", opcode);
    }
    if (isDouble(type)) {
        v->kind = 'F';
        v->f = RT_DecToDouble(&v->dec);
    } else if (headerKind(frame, k) == X_VAR_HEADER_KIND_FACTOR_DOUBLE &&
               !RT_DoubleIsWhole(((const X_VAR_FACTOR_DOUBLE *)factor)->dValue)) {
        /* a literal written with a fraction: its decimals are not known */
        fail("a double constant with a fraction taken as a decimal: its scale is unset", opcode);
    } else if (isWhole(type)) {
        RT_DecTruncate(&v->dec, 0);
    }
}

/* The field a vector entry stands for, and its storage: a field reached
** through a dispatch operation is the field the run time holds for it,
** which its dispatch get fills and its dispatch set hands back. */
static struct X_FLD *placeOf(X_VAR_EXPRESSION_FRAME *frame, int s, unsigned char **data)
{
    if (RT_IsDispatchField(&frame->pX_Fld[s])) {
        struct X_FLD *held = RT_DispatchHeld(frame->pX_Fld, s);
        *data = (unsigned char *)held->pField;
        return held;
    }
    *data = RT_Data(frame->pX_Fld, s);
    return &frame->pX_Fld[s];
}

/* Whether field s holds SQL null (a field with a null state only). */
static int sqlNull(X_VAR_EXPRESSION_FRAME *frame, int s)
{
    unsigned char *data;
    const struct X_FLD *f = placeOf(frame, s, &data);
    return RT_HasState(f) && (data[offsetof(X_FLD_INFO, bFieldState)] & FsIsSqlNull) != 0;
}

/* A numeric field pushed as a value type. */

static void fieldNumber(X_VAR_EXPRESSION_FRAME *frame, int s, int type, RT_VALUE *v)
{
    unsigned char *data;
    const struct X_FLD *f = placeOf(frame, s, &data);
    RT_ReadDecimal(f, data, &v->dec);
    v->kind = 'D';
    v->null = sqlNull(frame, s);
    if (isDouble(type)) {
        v->kind = 'F';
        v->f = RT_DecToDouble(&v->dec);
    } else if (isWhole(type)) {
        RT_DecTruncate(&v->dec, 0);
    }
}

/* The length of the bytes of a member of `room` characters up to the last that is no NUL. */
static long bytesLength(const char *s, long room)
{
    while (room > 0 && s[room - 1] == '\0')
        --room;
    return room;
}

static void fieldString(X_VAR_EXPRESSION_FRAME *frame, int s, RT_VALUE *v)
{
    /* (a text reached through a dispatch operation is the field the run
    ** time holds for it, filled by its dispatch get or the REFRESH_FIELD
    ** before the push) */
    unsigned char *data;
    const struct X_FLD *f = placeOf(frame, s, &data);
    const RT_KIND k = RT_KindOf(f);
    v->kind = 'S';
    v->null = sqlNull(frame, s);
    if (k == RT_KIND_ALPHA) {
        v->s = (const char *)data;
        v->length = f->sByteLen;
        v->fixed = 1;
        return;
    }
    if (k == RT_KIND_DATE || k == RT_KIND_TIME || k == RT_KIND_DATETIME) {
        /* the member's bytes up to the last that is no NUL: a timestamp given
        ** the date of a date field never set holds NULs where its date stands
        ** and the default time after them */
        const char *m = k == RT_KIND_DATE   ? ((const X_FLD_DATE *)(const void *)data)->vchDate
                        : k == RT_KIND_TIME ? ((const X_FLD_TIME *)(const void *)data)->vchTime
                                            : ((const X_FLD_DATETIME *)(const void *)data)->vchDateTime;
        const long room = k == RT_KIND_DATE   ? X_MAX_SIZE_DATE_LEN
                          : k == RT_KIND_TIME ? X_MAX_SIZE_TIME_LEN
                                              : X_MAX_SIZE_DATETIME_LEN;
        memcpy(v->text, m, (size_t)room);
        v->text[room] = '\0';
        v->s = v->text;
        v->length = bytesLength(v->text, room);
        return;
    }
    RT_ReadText(f, data, v->text, sizeof v->text);
    if (k == RT_KIND_CHAR || k == RT_KIND_SHORT_CHAR || k == RT_KIND_LOB) {
        /* a varying text (or a large object's file name) longer than the
        ** value's room is read in full, in a room of its own: the values of
        ** one operation are two such texts */
        static char longTexts[4][70000];
        static int next;
        char *longText = longTexts[next++ % 4];
        RT_ReadText(f, data, longText, sizeof longTexts[0]);
        v->s = longText;
        v->length = (long)strlen(longText);
        return;
    }
    v->s = v->text;
    v->length = (long)strlen(v->text);
}

/* ---- values ---- */

static RT_DEC asDecimal(const RT_VALUE *v)
{
    RT_DEC d;
    if (v->kind == 'F') {
        RT_DecFromDouble(&d, v->f, -1);
        return d;
    }
    if (v->kind == 'B') {
        RT_DecFromLongLong(&d, v->b);
        return d;
    }
    return v->dec;
}

static void coerce(RT_VALUE *v, int to)
{
    if (isDouble(to)) {
        if (v->kind != 'F') {
            v->f = RT_DecToDouble(&v->dec);
            v->kind = 'F';
        }
        return;
    }
    v->dec = asDecimal(v);
    v->kind = 'D';
    if (isWhole(to))
        RT_DecTruncate(&v->dec, 0);
}

/* Fits a result to the digits and decimals of its pair operand. */
static void fit(X_VAR_EXPRESSION_FRAME *frame, RT_DEC *r, int pair)
{
    const int digits = (pair >> 8) & 0xFF, decimals = pair & 0xFF;
    RT_DecTruncate(r, decimals);
    if (digits > 0 && RT_DecIntegerDigits(r) > digits - decimals) {
        printf("FATAL an intermediate result does not fit %d digits with %d decimals\n", digits, decimals);
        X_Fatal_Error(frame->pX_Ids, frame->pX_Pro, frame->pX_Fun, "Evaluation", 100);
    }
}

static int compareValues(const RT_VALUE *a, const RT_VALUE *b)
{
    if (a->kind == 'S' || b->kind == 'S' || a->kind == 'H' || b->kind == 'H') {
        /* texts compare as the shorter filled with blanks */
        const long n = a->length > b->length ? a->length : b->length;
        long i;
        for (i = 0; i < n; ++i) {
            const int ca = a->kind == 'H' ? a->b : i < a->length ? (unsigned char)a->s[i] : ' ';
            const int cb = b->kind == 'H' ? b->b : i < b->length ? (unsigned char)b->s[i] : ' ';
            if (ca != cb)
                return ca < cb ? -1 : 1;
        }
        return 0;
    }
    if (a->kind == 'B' && b->kind == 'B')
        return (a->b != 0) - (b->b != 0);
    if (a->kind == 'F' && b->kind == 'F')
        return a->f < b->f ? -1 : a->f > b->f;
    {
        const RT_DEC x = asDecimal(a), y = asDecimal(b);
        return RT_DecCompare(&x, &y);
    }
}

/* The language's *NULL value: a date, time or timestamp is null when it holds
** the earliest of its kind (X_DEFAULT_DATE, X_DEFAULT_TIME, both with
** .000000000), as the direct code's memcmp tests; a text when it is blank. */
static int isNullValue(const RT_VALUE *v, int opcode)
{
    long i;
    const char *earliest = opcode == X_COMP_OPCODE_IS_DATE_NULL ? X_DEFAULT_DATE
                           : opcode == X_COMP_OPCODE_IS_TIME_NULL ? X_DEFAULT_TIME
                           : opcode == X_COMP_OPCODE_IS_DATETIME_NULL ? X_DEFAULT_DATE " " X_DEFAULT_TIME ".000000000"
                                                                       : NULL;
    if (earliest)
        return v->kind == 'S' && v->length >= (long)strlen(earliest) && memcmp(v->s, earliest, strlen(earliest)) == 0;
    switch (v->kind) {
    case 'F': return v->f == 0;
    case 'B': return !v->b;
    case 'S':
        for (i = 0; i < v->length; ++i)
            if (v->s[i] != ' ')
                return 0;
        return 1;
    default: return RT_DecIsZero(&v->dec);
    }
}

/* ---- dates and times ---- */

/* The coercions between dates, times and timestamps, and the pulls that
** store one kind into a field of another: a date is the first 10
** characters of a timestamp, a time the 8 from index 11. The result starts
** as the default timestamp; the coercion copies its part of the value over
** it and ends the result at its length. A pull stores the parts as bytes
** into the field: a value shorter than its part (a field never set holds
** NULs) leaves NULs there and the rest of the result after them, as the
** direct code's two byte copies do. A coercion's result is compared, as
** texts are, the shorter filled with blanks: its missing part is blanks,
** and it ends at its first NUL. */
static const struct {
    int coerce, pull;
    int from, to, count, length;
} kDateTimeCoercions[] = {
    {X_COMP_OPCODE_COERCE_DATE_TO_DATETIME, X_COMP_OPCODE_PULL_DATETIME_VECTOR_FROM_DATE, 0, 0, X_MAX_SIZE_DATE_LEN,
     X_MAX_SIZE_DATETIME_LEN},
    {X_COMP_OPCODE_COERCE_TIME_TO_DATETIME, X_COMP_OPCODE_PULL_DATETIME_VECTOR_FROM_TIME, 0, 11, X_MAX_SIZE_TIME_LEN,
     X_MAX_SIZE_DATETIME_LEN},
    {X_COMP_OPCODE_COERCE_DATETIME_TO_DATE, X_COMP_OPCODE_PULL_DATE_VECTOR_FROM_DATETIME, 0, 0, X_MAX_SIZE_DATE_LEN,
     X_MAX_SIZE_DATE_LEN},
    {X_COMP_OPCODE_COERCE_DATETIME_TO_TIME, X_COMP_OPCODE_PULL_TIME_VECTOR_FROM_DATETIME, 11, 0, X_MAX_SIZE_TIME_LEN,
     X_MAX_SIZE_TIME_LEN},
};

/* The length of a text held in a member of `room` characters, ended by a NUL or full. */
static long heldLength(const char *s, long room)
{
    const char *end = memchr(s, '\0', (size_t)room);
    return end != pX_NULL ? (long)(end - s) : room;
}

/* Converts the text in `v` by the row of the table whose coercion (or, with
** `pull`, whose pull) the opcode is; 0 when it has none. */
static int convertDateTime(RT_VALUE *v, int opcode, int pull)
{
    char from[X_MAX_SIZE_DATETIME_LEN], to[X_MAX_SIZE_DATETIME_LEN + 1] = X_DEFAULT_DATE " " X_DEFAULT_TIME ".000000000";
    size_t i;
    for (i = 0; i < sizeof kDateTimeCoercions / sizeof kDateTimeCoercions[0]; ++i) {
        const long n = v->length < (long)sizeof from ? v->length : (long)sizeof from;
        if ((pull ? kDateTimeCoercions[i].pull : kDateTimeCoercions[i].coerce) != opcode)
            continue;
        if (v->kind != 'S')
            fail("a date or time conversion of a value that is no text", opcode);
        memset(from, pull ? '\0' : ' ', sizeof from);
        memcpy(from, v->s, (size_t)n);
        memcpy(to + kDateTimeCoercions[i].to, from + kDateTimeCoercions[i].from, (size_t)kDateTimeCoercions[i].count);
        to[kDateTimeCoercions[i].length] = '\0';
        memcpy(v->text, to, sizeof to);
        v->s = v->text;
        v->length = pull ? bytesLength(v->text, kDateTimeCoercions[i].length)
                         : heldLength(v->text, kDateTimeCoercions[i].length);
        return 1;
    }
    return 0;
}

/* ---- pulls ---- */

/* The highest or lowest value of a decimal field: nines, positive or negative. */
static void extremeDecimal(const struct X_FLD *f, int high, RT_DEC *d)
{
    int i;
    RT_DecZero(d);
    for (i = 0; i < f->lLength && i < RT_DIGITS; ++i)
        d->d[i] = 9;
    d->scale = f->sDecimals;
    d->neg = !high;
}

/* *NAVAIL of a field of characters, as the direct code writes it: an
** alphanumeric field of up to 2 characters blank, of up to 7 the first of
** "N/AVAIL", of more "N/AVAIL" then blanks; a short character field of up to
** 2 empty, else the first of "N/AVAIL" its length holds; a varying text of
** up to 2 empty, else "N/AVAIL". *HIVAL and *LOVAL of a short character
** field: its length of X'FF' or X'00'; of a varying text its length of X'FF'
** or X'01'. False for any other kind or value. */
static int textSpecial(X_VAR_EXPRESSION_FRAME *frame, const struct X_FLD *f, unsigned char *data, const char *what)
{
    const RT_KIND k = RT_KindOf(f);
    const int navail = strcmp(what, "NAVAIL") == 0, high = strcmp(what, "HIVAL") == 0,
              low = strcmp(what, "LOVAL") == 0;
    const long n = f->lLength;
    char text[512];
    if (k == RT_KIND_ALPHA && navail) {
        memset(data, ' ', f->sByteLen);
        if (n > 2)
            memcpy(data, "N/AVAIL", (size_t)(n < 7 ? n : 7));
        return 1;
    }
    if ((k != RT_KIND_SHORT_CHAR && k != RT_KIND_CHAR) || !(navail || high || low))
        return 0;
    if (navail) {
        const long length = n < 3 ? 0 : k == RT_KIND_SHORT_CHAR && n < 7 ? n : 7;
        RT_StoreText(frame->pX_Ids, f, data, "N/AVAIL", (size_t)length);
        return 1;
    }
    if (n < 0 || n >= (long)sizeof text)
        RT_Stop("the evaluator: *HIVAL or *LOVAL of %s, whose length is %ld", RT_Name(f), n);
    memset(text, high ? 0xFF : k == RT_KIND_SHORT_CHAR ? 0x00 : 0x01, (size_t)n);
    if (k == RT_KIND_SHORT_CHAR) {
        /* the bytes stand whole, X'00' among them, with their length */
        const X_SHORT sLength = (X_SHORT)n;
        memcpy(data + offsetof(X_FLD_SHORT_CHAR, vchData), text, (size_t)n);
        data[offsetof(X_FLD_SHORT_CHAR, vchData) + (size_t)n] = '\0';
        memcpy(data + offsetof(X_FLD_SHORT_CHAR, sLength), &sLength, sizeof sLength);
        data[offsetof(X_FLD_SHORT_CHAR, bFieldState)] &= (XFIELDSTATE)~FsIsSqlNull;
        return 1;
    }
    RT_StoreText(frame->pX_Ids, f, data, text, (size_t)n);
    return 1;
}

/* *HIVAL and *LOVAL of an integer (the most or least its bytes hold) or of
** a float (its type's largest magnitude), as the direct code sets them. */
static void numberExtreme(X_VAR_EXPRESSION_FRAME *frame, const struct X_FLD *f, unsigned char *data, int high)
{
    static const char *const low[] = {"-128", "-32768", "-2147483648", "-9223372036854775808"},
                             *const most[] = {"127", "32767", "2147483647", "9223372036854775807"};
    RT_DEC d;
    if (RT_KindOf(f) == RT_KIND_FLOAT) {
        if (f->lLength == 4) {
            const X_FLT32 v = high ? 3.402823466e+38F : -3.402823466e+38F;
            memcpy(data + offsetof(X_FLD_FLT32, dFloat32), &v, sizeof v);
        } else {
            const X_FLT64 v = high ? 1.7976931348623157e+308 : -1.7976931348623157e+308;
            memcpy(data + offsetof(X_FLD_FLT64, dFloat64), &v, sizeof v);
        }
        data[offsetof(X_FLD_INFO, bFieldState)] &= (XFIELDSTATE)~FsIsSqlNull;
        return;
    }
    {
        const int at = f->lLength == 1 ? 0 : f->lLength == 2 ? 1 : f->lLength == 4 ? 2 : 3;
        const int fUnsigned = (f->ulFieldType & LL2UNSINT) != 0 && f->lLength == 1;
        RT_DecFromText(&d, fUnsigned ? (high ? "255" : "0") : high ? most[at] : low[at]);
    }
    RT_StoreDecimal(frame->pX_Ids, f, data, &d);
}

/* A special value of varying bytes or of a large object, as the direct
** code writes it: bytes X'FF' or X'01' over the field's most, "N/AVAIL"
** (none for a field of up to 2 bytes), none for *NULL; a large object's
** file name X'FF' over its room, none, or "N/AVAIL". The structure's
** header stays; its SQL null ends. */
static void bytesSpecial(const struct X_FLD *f, unsigned char *data, const char *what)
{
    const int high = strcmp(what, "HIVAL") == 0, low = strcmp(what, "LOVAL") == 0,
              navail = strcmp(what, "NAVAIL") == 0;
    if (RT_KindOf(f) == RT_KIND_LOB) {
        unsigned char *name = data + offsetof(X_FLD_CLOB, vchFileName);
        memset(name, 0, X_MAX_SIZE_LOB_FILE_NAME + 1);
        if (high)
            memset(name, 0xFF, X_MAX_SIZE_LOB_FILE_NAME);
        if (navail)
            memcpy(name, "N/AVAIL", 7);
    } else if (high || low || (navail && f->lLength >= 3)) {
        unsigned char bytes[512];
        const size_t n = navail ? 7 : (size_t)(f->lLength > 0 ? f->lLength : 0);
        if (n > sizeof bytes)
            RT_Stop("the evaluator: *HIVAL or *LOVAL of %s, whose length is %ld", RT_Name(f), f->lLength);
        if (navail)
            memcpy(bytes, "N/AVAIL", 7);
        else
            memset(bytes, high ? 0xFF : 0x01, n);
        RT_SetBinary(data, bytes, n);
    } else {
        X_VAR_VarBinary_Release(pX_NULL, pX_NULL, pX_NULL, data);
    }
    data[offsetof(X_FLD_INFO, bFieldState)] &= (XFIELDSTATE)~FsIsSqlNull;
}

static void pullSpecial(X_VAR_EXPRESSION_FRAME *frame, int s, const char *what, int opcode)
{
    /* a field reached through a dispatch operation takes the value in the
    ** field the run time holds for it (REFRESH_COMPONENT hands it back) */
    unsigned char *data;
    struct X_FLD *f = placeOf(frame, s, &data);
    const RT_KIND k = RT_KindOf(f);
    RT_DEC d;
    if (strcmp(what, "SQLNULL") == 0) {
        if (!RT_HasState(f))
            RT_Stop("the evaluator: *SQLNULL stored into %s, which has no SQL-null state", RT_Name(f));
        pullSpecial(frame, s, "NULL", opcode);
        /* a field that cannot hold SQL null (a decimal held in its field
           structure for its size) is cleared only, as the direct code does */
        if ((f->ulFieldType & LL2NULLABLE) != 0)
            data[offsetof(X_FLD_INFO, bFieldState)] |= FsIsSqlNull;
        return;
    }
    if (textSpecial(frame, f, data, what))
        return;
    if (k == RT_KIND_BINARY || k == RT_KIND_LOB) {
        bytesSpecial(f, data, what);
        return;
    }
    if (strcmp(what, "NAVAIL") == 0)
        fail("*NAVAIL has no value here", opcode);
    if (k == RT_KIND_ALPHA) {
        memset(data, strcmp(what, "HIVAL") == 0 ? 0xFF : strcmp(what, "LOVAL") == 0 ? 0x00 : ' ', f->sByteLen);
        return;
    }
    if ((k == RT_KIND_INTEGER || k == RT_KIND_FLOAT) && strcmp(what, "NULL") != 0) {
        numberExtreme(frame, f, data, strcmp(what, "HIVAL") == 0);
        return;
    }
    if (k == RT_KIND_DATE || k == RT_KIND_TIME || k == RT_KIND_DATETIME) {
        const int high = strcmp(what, "HIVAL") == 0;
        const char *text = k == RT_KIND_DATE   ? (high ? "9999-12-31" : X_DEFAULT_DATE)
                           : k == RT_KIND_TIME ? (high ? "23:59:59" : X_DEFAULT_TIME)
                           : high              ? "9999-12-31 23:59:59.999999999"
                                               : X_DEFAULT_DATE " " X_DEFAULT_TIME ".000000000";
        RT_StoreText(frame->pX_Ids, f, data, text, strlen(text));
        return;
    }
    if ((k == RT_KIND_CHAR || k == RT_KIND_SHORT_CHAR || k == RT_KIND_LOB) && strcmp(what, "NULL") == 0) {
        RT_StoreText(frame->pX_Ids, f, data, "", 0); /* a varying text is emptied */
        return;
    }
    if (!RT_IsNumericKind(k))
        fail("a special value stored into a field of a kind without one here", opcode);
    if (strcmp(what, "NULL") == 0) {
        RT_DecZero(&d);
    } else if (k == RT_KIND_PACKED || k == RT_KIND_SIGNED) {
        extremeDecimal(f, strcmp(what, "HIVAL") == 0, &d);
    } else if (k == RT_KIND_BOOLEAN) {  /* true is the higher of the two */
        RT_DecZero(&d);
        d.d[0] = strcmp(what, "HIVAL") == 0;
    } else {
        fail("*HIVAL or *LOVAL of an integer or float field has no value here", opcode);
        return;
    }
    RT_StoreDecimal(frame->pX_Ids, f, data, &d);
}

/* The length of a text a pull stores: an alphanumeric field's text goes
** into a short character field without its trailing blanks, as a fixed
** text does there. */
static long storedLength(const RT_VALUE *v, int opcode)
{
    long n = v->length;
    if (v->fixed && opcode == X_COMP_OPCODE_PULL_SHORT_CHAR_VECTOR_FROM_STRING)
        while (n > 0 && v->s[n - 1] == ' ')
            --n;
    return n;
}

/* The generated module's function definition, which says whether SQL-null
** assignment is strict; a program of component routines alone has none. */
extern X_FUN_DEFINITION *X_Get_Function_Definition(void) __attribute__((weak));

static int strictSqlNullAssign(void)
{
    return X_Get_Function_Definition != NULL && X_Get_Function_Definition() != NULL &&
           (X_Get_Function_Definition()->ulFunctionState & FuncIsStrictSqlNullAssign) != 0;
}

static void pullValue(X_VAR_EXPRESSION_FRAME *frame, int s, const RT_VALUE *v, int operand, int opcode)
{
    unsigned char *data;
    struct X_FLD *f = placeOf(frame, s, &data);
    const RT_KIND k = RT_KindOf(f);
    if (v->null) {
        /* an SQL-null value (a field in that state, a result computed from
        ** one) makes the field null; one that cannot hold null is cleared,
        ** and under strict SQL-null assignment the program ends (as the
        ** direct code's X_Fatal_Error with text 1076) */
        if (RT_HasState(f) && (f->ulFieldType & LL2NULLABLE) != 0) {
            pullSpecial(frame, s, "SQLNULL", opcode);
            return;
        }
        pullSpecial(frame, s, "NULL", opcode);
        if (strictSqlNullAssign())
            X_Fatal_Error(frame->pX_Ids, frame->pX_Pro, frame->pX_Fun, pX_NULL, 1076, RT_Name(f));
        return;
    }
    if (v->kind == 'S' || v->kind == 'H') {
        RT_VALUE converted = *v;
        if (convertDateTime(&converted, opcode, 1)) {
            RT_StoreText(frame->pX_Ids, f, data, converted.s, (size_t)converted.length);
            return;
        }
        if (v->kind == 'H') {
            if (k != RT_KIND_ALPHA)
                fail("a fill stored into a field that is no alphanumeric one", opcode);
            memset(data, v->b, f->sByteLen);
            return;
        }
        RT_StoreText(frame->pX_Ids, f, data, v->s, (size_t)storedLength(v, opcode));
        return;
    }
    if (v->kind == 'B' && k == RT_KIND_BOOLEAN) {
        RT_DEC d;
        RT_DecFromLongLong(&d, v->b != 0);
        RT_StoreDecimal(frame->pX_Ids, f, data, &d);
        return;
    }
    if (!RT_IsNumericKind(k))
        fail("a number stored into a field that is not numeric", opcode);
    {
        RT_DEC d;
        if (v->kind == 'F')
            RT_DecFromDouble(&d, v->f, operand >= 0 && operand <= 16 ? operand : -1);
        else
            d = asDecimal(v);
        RT_StoreDecimal(frame->pX_Ids, f, data, &d);
    }
}

/* ---- fields reached through dispatch operations ----
** The operand of a dispatch get or set is the property's dispatch record:
** the field the run time holds for it is filled from the property before
** the get and handed back after the set. */

/* The value types of the dispatch gets and sets, in their order from
** ..._AS_LONG and ..._FROM_LONG: the nine numeric types, then VARIANT,
** BOOLEAN, DATE, TIME, DATETIME, STRING and BINARY. */
enum { D_VARIANT = 9, D_BOOLEAN, D_DATE, D_TIME, D_DATETIME, D_STRING, D_BINARY };

static void pushDispatchGet(X_VAR_EXPRESSION_FRAME *frame, int id, int opcode, RT_VALUE *v)
{
    const int s = RT_DispatchRow(frame->pX_Fld, id), type = opcode - X_COMP_OPCODE_PUSH_DISPATCH_GET_AS_LONG;
    X_VAR_GetFldDataUsingDispatchOperation(frame->pX_Ids, frame->pX_Pro, frame->pX_Fun, frame->pX_Fld, (X_SHORT)s);
    if (type <= T_FLOAT64) {
        fieldNumber(frame, s, type, v);
        return;
    }
    if (type == D_BOOLEAN) {
        RT_DEC d;
        unsigned char *data;
        const struct X_FLD *f = placeOf(frame, s, &data);
        RT_ReadDecimal(f, data, &d);
        v->kind = 'B';
        v->b = !RT_DecIsZero(&d);
        v->null = sqlNull(frame, s);
        return;
    }
    if (type >= D_DATE && type <= D_STRING) {
        fieldString(frame, s, v);
        return;
    }
    fail("a dispatch get as a variant or binary value has no meaning here", opcode);
}

static void pullDispatchSet(X_VAR_EXPRESSION_FRAME *frame, int id, const RT_VALUE *v, int opcode)
{
    const int s = RT_DispatchRow(frame->pX_Fld, id);
    if (v->kind == 'V')
        fail("a dispatch set of a value that is no number, Boolean and no text", opcode);
    pullValue(frame, s, v, -1, opcode);
    X_VAR_SetFldDataUsingDispatchOperation(frame->pX_Ids, frame->pX_Pro, frame->pX_Fun, frame->pX_Fld, (X_SHORT)s);
}

/* ---- the subject of a When group ---- */

/* The subject of a CASE reaches the group's When tests in the caller's
** operand stack, entry 1. Direct code stores it there in the member of its
** type (m_Int32, m_Int64, m_Double, m_Flt64, m_Boolean, m_Date, m_Time,
** m_DateTime, m_String). A table's evaluation leaves its last value, taken
** by no pull and no test: that value is kept here (a number as its value,
** a text copied) and the entry is marked as holding it, a state bit no
** generated code sets. The When tests push the subject again
** (WHEN_SUBJECT_<type>). */
#define RT_SUBJECT_LEFT 0x40000000UL

static RT_VALUE sSubject;
static int sfSubject;

/* Entry 1 of the caller's operand stack, when the frame says the stack has
** one. The generated C's frame gives no size (its subject tables evaluate
** on a stack of their own, and its When tables follow only such subjects):
** there the subject is always the last table's. */
static X_VAR_EXPRESSION_OPERAND *subjectEntry(X_VAR_EXPRESSION_FRAME *frame)
{
    return frame->pOperandStack != pX_NULL && frame->ulOperandSize >= 2 ? &frame->pOperandStack[1] : pX_NULL;
}

static void keepSubject(X_VAR_EXPRESSION_FRAME *frame, const RT_VALUE *v)
{
    static char text[70000];
    X_VAR_EXPRESSION_OPERAND *entry = subjectEntry(frame);
    sSubject = *v;
    sfSubject = 1;
    if (v->kind == 'S') {
        const long n = v->length < (long)sizeof text ? v->length : (long)sizeof text;
        memcpy(text, v->s, (size_t)n);
        sSubject.s = text;
        sSubject.length = n;
    }
    if (entry != pX_NULL) /* with the null state direct code reads there */
        entry->m_State = (entry->m_State | RT_SUBJECT_LEFT | FsIsSqlNull) & ~(v->null ? 0 : (X_ULONG)FsIsSqlNull);
}

static void textSubject(RT_VALUE *v, const char *s, long length)
{
    v->kind = 'S';
    v->s = s != pX_NULL ? s : "";
    v->length = s != pX_NULL ? length : 0;
}

/* The text direct code stored as the subject, by its string element type. */
static void directText(const X_VAR_EXPRESSION_OPERAND *entry, RT_VALUE *v, int opcode)
{
    switch (entry->m_String.m_Type) {
    case X_VAR_STACK_STRING_ELEMENT_TYPE_CHAR:
        textSubject(v, (const char *)entry->m_String.m_Char, entry->m_String.m_Length);
        return;
    case X_VAR_STACK_STRING_ELEMENT_TYPE_VAR_CHAR:
        textSubject(v, entry->m_String.m_VarChar, entry->m_String.m_Length);
        return;
    case X_VAR_STACK_STRING_ELEMENT_TYPE_FLD_CHAR: {
        const char *s = entry->m_String.m_FldChar != pX_NULL ? (const char *)entry->m_String.m_FldChar->pvData : pX_NULL;
        textSubject(v, s, s != pX_NULL ? (long)strlen(s) : 0);
        return;
    }
    case X_VAR_STACK_STRING_ELEMENT_TYPE_FLD_SHORT_CHAR:
        if (entry->m_String.m_FldShortChar == pX_NULL)
            fail("a When subject of a short text that is no field", opcode);
        textSubject(v, entry->m_String.m_FldShortChar->vchData, entry->m_String.m_FldShortChar->sLength);
        return;
    default: fail("a When subject of text of no string element type", opcode);
    }
}

/* The subject direct code stored in the entry, as the value type of the
** opcode's place (LONG .. BINARY, the order of the WHEN_SUBJECT_ opcodes). */
static void directSubject(const X_VAR_EXPRESSION_OPERAND *entry, RT_VALUE *v, int place, int opcode)
{
    v->null = (entry->m_State & FsIsSqlNull) != 0;
    switch (place) {
    case T_LONG:
    case T_INT32: v->kind = 'D'; RT_DecFromLongLong(&v->dec, entry->m_Int32); return;
    case T_LONGLONG:
    case T_INT64: v->kind = 'D'; RT_DecFromLongLong(&v->dec, entry->m_Int64); return;
    case T_DOUBLE: v->kind = 'F'; v->f = entry->m_Double.m_Data; return;
    case T_FLOAT64: v->kind = 'F'; v->f = entry->m_Flt64; return;
    case 9: v->kind = 'B'; v->b = entry->m_Boolean != FALSE; return; /* BOOLEAN */
    case 11: textSubject(v, entry->m_Date, heldLength(entry->m_Date, X_MAX_SIZE_DATE_LEN)); return;
    case 12: textSubject(v, entry->m_Time, heldLength(entry->m_Time, X_MAX_SIZE_TIME_LEN)); return;
    case 13: textSubject(v, entry->m_DateTime, heldLength(entry->m_DateTime, X_MAX_SIZE_DATETIME_LEN)); return;
    case 14: directText(entry, v, opcode); return;
    default: fail("a When subject of a packed, variant or binary value that direct code left", opcode);
    }
}

static void pushSubject(X_VAR_EXPRESSION_FRAME *frame, RT_VALUE *v, int place, int opcode)
{
    const X_VAR_EXPRESSION_OPERAND *entry = subjectEntry(frame);
    if (entry != pX_NULL && (entry->m_State & RT_SUBJECT_LEFT) == 0) {
        directSubject(entry, v, place, opcode);
        return;
    }
    if (!sfSubject)
        fail("a When subject that no evaluation left", opcode);
    if (place <= T_FLOAT64) {
        if (sSubject.kind != 'D' && sSubject.kind != 'F')
            fail("a numeric When subject that is no number", opcode);
        *v = sSubject;
        coerce(v, place);
        return;
    }
    if (place >= 11 && place <= 14) { /* DATE, TIME, DATETIME, STRING */
        if (sSubject.kind != 'S')
            fail("a When subject of text that is no text", opcode);
        *v = sSubject;
        return;
    }
    if (place == 9) { /* BOOLEAN */
        if (sSubject.kind != 'B')
            fail("a Boolean When subject that is no Boolean", opcode);
        *v = sSubject;
        return;
    }
    fail("a When subject of a variant or binary value has no meaning here", opcode);
}

/* ---- logic of tests that may be null (SQL null: neither true nor false) ---- */

/* a OR b into a: true when either is true, else null when either is null */
static void either(RT_VALUE *a, const RT_VALUE *b)
{
    const int t = (a->b && !a->null) || (b->b && !b->null);
    a->null = !t && (a->null || b->null);
    a->b = t;
}

/* a AND b into a: false when either is false, else null when either is null */
static void both(RT_VALUE *a, const RT_VALUE *b)
{
    const int f = (!a->b && !a->null) || (!b->b && !b->null);
    a->null = !f && (a->null || b->null);
    a->b = !f && !a->null;
}

/* A push of the field whose vector entry is on the stack (an array
** element: PUSH_ARRAY_VECTOR_AS_STACK_VECTOR left the array's entry, the
** element its index selects): the value type it is pushed as, a number
** type T_..., 'S' a text, 'B' a Boolean, 'X' a kind with no meaning here;
** -1 for any other opcode. */
static int stackVectorType(int opcode)
{
    static const struct { int first, last; } numbers[] = {
        {X_COMP_OPCODE_PUSH_PACKED_STACK_VECTOR_AS_LONG, X_COMP_OPCODE_PUSH_PACKED_STACK_VECTOR_AS_INT64},
        {X_COMP_OPCODE_PUSH_PACKED_STACK_VECTOR2_AS_LONG, X_COMP_OPCODE_PUSH_PACKED_STACK_VECTOR2_AS_INT64},
        {X_COMP_OPCODE_PUSH_SIGNED_STACK_VECTOR_AS_LONG, X_COMP_OPCODE_PUSH_SIGNED_STACK_VECTOR_AS_INT64},
        {X_COMP_OPCODE_PUSH_SIGNED_STACK_VECTOR2_AS_LONG, X_COMP_OPCODE_PUSH_SIGNED_STACK_VECTOR2_AS_INT64}};
    size_t i;
    for (i = 0; i < sizeof numbers / sizeof numbers[0]; ++i)
        if (opcode >= numbers[i].first && opcode <= numbers[i].last)
            return opcode - numbers[i].first;
    switch (opcode) {
    case X_COMP_OPCODE_PUSH_INT8_STACK_VECTOR_AS_INT32:
    case X_COMP_OPCODE_PUSH_INTU8_STACK_VECTOR_AS_INT32:
    case X_COMP_OPCODE_PUSH_INT16_STACK_VECTOR_AS_INT32:
    case X_COMP_OPCODE_PUSH_INT32_STACK_VECTOR_AS_INT32: return T_INT32;
    case X_COMP_OPCODE_PUSH_INT64_STACK_VECTOR_AS_INT64: return T_INT64;
    case X_COMP_OPCODE_PUSH_FLOAT32_STACK_VECTOR_AS_FLOAT64:
    case X_COMP_OPCODE_PUSH_FLOAT64_STACK_VECTOR_AS_FLOAT64: return T_FLOAT64;
    case X_COMP_OPCODE_PUSH_ALPHA_STACK_VECTOR_AS_ALPHA:
    case X_COMP_OPCODE_PUSH_ALPHA_STACK_VECTOR_AS_STRING:
    case X_COMP_OPCODE_PUSH_STRING_STACK_VECTOR_AS_STRING:
    case X_COMP_OPCODE_PUSH_SHORT_CHAR_STACK_VECTOR_AS_STRING:
    case X_COMP_OPCODE_PUSH_DATE_STACK_VECTOR_AS_DATE:
    case X_COMP_OPCODE_PUSH_TIME_STACK_VECTOR_AS_TIME:
    case X_COMP_OPCODE_PUSH_DATETIME_STACK_VECTOR_AS_DATETIME: return 'S';
    case X_COMP_OPCODE_PUSH_BOOLEAN_STACK_VECTOR_AS_BOOLEAN: return 'B';
    case X_COMP_OPCODE_PUSH_ALPHA_STACK_VECTOR_AS_VARIANT:
    case X_COMP_OPCODE_PUSH_STRING_STACK_VECTOR_AS_VARIANT:
    case X_COMP_OPCODE_PUSH_BLOB_STACK_VECTOR_AS_STRING:
    case X_COMP_OPCODE_PUSH_BLOB_STACK_VECTOR_AS_VARIANT:
    case X_COMP_OPCODE_PUSH_CLOB_STACK_VECTOR_AS_STRING:
    case X_COMP_OPCODE_PUSH_CLOB_STACK_VECTOR_AS_VARIANT:
    case X_COMP_OPCODE_PUSH_BINARY_STACK_VECTOR_AS_BINARY:
    case X_COMP_OPCODE_PUSH_BINARY_STACK_VECTOR_AS_VARIANT: return 'X';
    default: return -1;
    }
}

/* ---- the evaluator ---- */

#define RT_STACK 64

X_VOID X_VAR_EvaluateExpression(X_VAR_EXPRESSION_FRAME *frame)
{
    RT_VALUE stack[RT_STACK];
    int top = -1;
    X_ULONG row;
    for (row = 0; row + 1 < frame->ulInstructionCount; row += 2) {
        const int opcode = frame->psInstructionTable[row], operand = frame->psInstructionTable[row + 1];
        RT_VALUE *v;
        const char *special;
        int stacked;
        if (top >= RT_STACK - 2)
            fail("the stack is full", opcode);
        v = &stack[top + 1];
        memset(v, 0, sizeof *v);

        /* ---- constants ---- */
        if (opcode >= X_COMP_OPCODE_PUSH_INT32_CONSTANT_AS_LONG && opcode <= X_COMP_OPCODE_PUSH_INT32_CONSTANT_AS_INT64) {
            constant(frame, operand, opcode - X_COMP_OPCODE_PUSH_INT32_CONSTANT_AS_LONG, v, opcode);
            ++top;
            continue;
        }
        if (opcode >= X_VAR_RESOLVE_PUSH_INT64_CONSTANT_AS_LONGLONG && opcode <= X_VAR_RESOLVE_PUSH_INT64_CONSTANT_AS_INT64) {
            static const int kTypes[] = {T_LONGLONG, T_DOUBLE, T_PACKED31, T_PACKED63, T_DECIMAL, T_INT64};
            constant(frame, operand, kTypes[opcode - X_VAR_RESOLVE_PUSH_INT64_CONSTANT_AS_LONGLONG], v, opcode);
            ++top;
            continue;
        }
        if (opcode >= X_COMP_OPCODE_PUSH_PACKED_CONSTANT_AS_LONGLONG && opcode <= X_COMP_OPCODE_PUSH_PACKED_CONSTANT_AS_INT64) {
            static const int kTypes[] = {T_LONGLONG, T_DOUBLE, T_PACKED31, T_PACKED63, T_DECIMAL, T_INT64};
            constant(frame, operand, kTypes[opcode - X_COMP_OPCODE_PUSH_PACKED_CONSTANT_AS_LONGLONG], v, opcode);
            ++top;
            continue;
        }
        switch (opcode) {
        case X_VAR_RESOLVE_PUSH_DOUBLE_CONSTANT_AS_DOUBLE:
        case X_COMP_OPCODE_PUSH_FLOAT64_CONSTANT_AS_FLOAT64:
            constant(frame, operand, T_DOUBLE, v, opcode);
            ++top;
            continue;
        case X_COMP_OPCODE_PUSH_STRING_CONSTANT_AS_STRING:
        case X_COMP_OPCODE_PUSH_STRING_CONSTANT_AS_DATE:
        case X_COMP_OPCODE_PUSH_STRING_CONSTANT_AS_TIME:
        case X_COMP_OPCODE_PUSH_STRING_CONSTANT_AS_DATETIME:
            constant(frame, operand, T_DECIMAL, v, opcode);
            if (v->kind != 'S')
                fail("a string constant that is no string", opcode);
            ++top;
            continue;
        case X_COMP_OPCODE_PUSH_BOOLEAN_TRUE_CONSTANT:
        case X_COMP_OPCODE_PUSH_BOOLEAN_FALSE_CONSTANT:
            v->kind = 'B';
            v->b = opcode == X_COMP_OPCODE_PUSH_BOOLEAN_TRUE_CONSTANT;
            ++top;
            continue;
        case X_COMP_OPCODE_PUSH_STRING_HIVAL:
        case X_COMP_OPCODE_PUSH_STRING_LOVAL:
            v->kind = 'H';
            v->b = opcode == X_COMP_OPCODE_PUSH_STRING_HIVAL ? 0xFF : 0x00;
            ++top;
            continue;
        case X_COMP_OPCODE_PUSH_DECIMAL_HIVAL:
        case X_COMP_OPCODE_PUSH_DECIMAL_LOVAL: {
            /* the largest or smallest number of the pair's digits and decimals */
            const int digits = (operand >> 8) & 0xFF, decimals = operand & 0xFF;
            int i;
            v->kind = 'D';
            for (i = 0; i < digits && i < RT_DIGITS; ++i)
                v->dec.d[i] = 9;
            v->dec.scale = decimals;
            v->dec.neg = opcode == X_COMP_OPCODE_PUSH_DECIMAL_LOVAL;
            ++top;
            continue;
        }
        default: break;
        }
        if (opcode >= X_COMP_OPCODE_PUSH_NULL_CONSTANT_AS_LONG && opcode <= X_COMP_OPCODE_PUSH_NULL_CONSTANT_AS_FLOAT64) {
            v->kind = isDouble(opcode - X_COMP_OPCODE_PUSH_NULL_CONSTANT_AS_LONG) ? 'F' : 'D';
            ++top;
            continue;
        }

        /* ---- the field whose vector entry is on the stack: the entry replaced by its value ---- */
        if ((stacked = stackVectorType(opcode)) >= 0) {
            int s;
            if (top < 0 || stack[top].kind != 'V')
                fail("a push of a field without its vector entry", opcode);
            s = stack[top].b;
            v = &stack[top];
            memset(v, 0, sizeof *v);
            if (stacked == 'S')
                fieldString(frame, s, v);
            else if (stacked == 'B') {
                RT_DEC d;
                RT_ReadDecimal(&frame->pX_Fld[s], RT_Data(frame->pX_Fld, s), &d);
                v->kind = 'B';
                v->b = !RT_DecIsZero(&d);
                v->null = sqlNull(frame, s);
            } else if (stacked == 'X')
                fail("a push of a field as a variant, large object or binary value has no meaning here", opcode);
            else
                fieldNumber(frame, s, stacked, v);
            continue;
        }

        /* ---- fields reached through dispatch operations ---- */
        if (opcode >= X_COMP_OPCODE_PUSH_DISPATCH_GET_AS_LONG && opcode <= X_COMP_OPCODE_PUSH_DISPATCH_GET_AS_BINARY) {
            pushDispatchGet(frame, operand, opcode, v);
            ++top;
            continue;
        }
        if (opcode >= X_COMP_OPCODE_PULL_DISPATCH_SET_FROM_LONG && opcode <= X_COMP_OPCODE_PULL_DISPATCH_SET_FROM_BINARY) {
            if (top < 0)
                fail("a dispatch set without its value", opcode);
            pullDispatchSet(frame, operand, &stack[top], opcode);
            --top;
            continue;
        }

        /* ---- fields ---- */
        if (opcode >= X_COMP_OPCODE_PUSH_PACKED_VECTOR_AS_LONG && opcode < X_COMP_OPCODE_PUSH_PACKED_VECTOR_AS_LONG + 64) {
            const int type = (opcode - X_COMP_OPCODE_PUSH_PACKED_VECTOR_AS_LONG) % 16;
            if (type > T_FLOAT64)
                fail("a push of a decimal field as no value type", opcode);
            fieldNumber(frame, operand, type, v);
            ++top;
            continue;
        }
        switch (opcode) {
        case X_COMP_OPCODE_PUSH_INT8_VECTOR_AS_INT32:
        case X_COMP_OPCODE_PUSH_INTU8_VECTOR_AS_INT32:
        case X_COMP_OPCODE_PUSH_INT16_VECTOR_AS_INT32:
        case X_COMP_OPCODE_PUSH_INT32_VECTOR_AS_INT32:
        case X_COMP_OPCODE_PUSH_INT64_VECTOR_AS_INT64: fieldNumber(frame, operand, T_INT64, v); ++top; continue;
        case X_COMP_OPCODE_PUSH_FLOAT32_VECTOR_AS_FLOAT64:
        case X_COMP_OPCODE_PUSH_FLOAT64_VECTOR_AS_FLOAT64: fieldNumber(frame, operand, T_FLOAT64, v); ++top; continue;
        case X_COMP_OPCODE_PUSH_BOOLEAN_VECTOR_AS_BOOLEAN: {
            RT_DEC d;
            RT_ReadDecimal(&frame->pX_Fld[operand], RT_Data(frame->pX_Fld, operand), &d);
            v->kind = 'B';
            v->b = !RT_DecIsZero(&d);
            v->null = sqlNull(frame, operand);
            ++top;
            continue;
        }
        case X_COMP_OPCODE_PUSH_ALPHA_VECTOR_AS_ALPHA:
        case X_COMP_OPCODE_PUSH_ALPHA_VECTOR_AS_STRING:
        case X_COMP_OPCODE_PUSH_STRING_VECTOR_AS_STRING:
        case X_COMP_OPCODE_PUSH_SHORT_CHAR_VECTOR_AS_STRING:
        case X_COMP_OPCODE_PUSH_BLOB_VECTOR_AS_STRING: /* a large object: the name of its file */
        case X_COMP_OPCODE_PUSH_CLOB_VECTOR_AS_STRING:
        case X_COMP_OPCODE_PUSH_DATE_VECTOR_AS_DATE:
        case X_COMP_OPCODE_PUSH_TIME_VECTOR_AS_TIME:
        case X_COMP_OPCODE_PUSH_DATETIME_VECTOR_AS_DATETIME: fieldString(frame, operand, v); ++top; continue;
        case X_COMP_OPCODE_SET_INDEX:
            /* the index value of an index field just stored into */
            RT_SetIndexValue(frame->pX_Fld, operand);
            continue;
        case X_COMP_OPCODE_PUSH_VECTOR_AS_STACK_VECTOR:
        case X_COMP_OPCODE_PUSH_ARRAY_VECTOR_AS_STACK_VECTOR:
            if (operand < 0 || operand >= RT_scFields)
                fail("a field vector entry outside the vector", opcode);
            v->kind = 'V';
            v->b = operand;
            ++top;
            continue;
        default: break;
        }

        /* ---- When groups: the subject, the end of a true test, the end of all ---- */
        if (opcode >= X_COMP_OPCODE_WHEN_SUBJECT_LONG && opcode <= X_COMP_OPCODE_WHEN_SUBJECT_BINARY) {
            pushSubject(frame, v, opcode - X_COMP_OPCODE_WHEN_SUBJECT_LONG, opcode);
            ++top;
            continue;
        }
        if (opcode >= X_COMP_OPCODE_WHEN_TRUE_LONG && opcode <= X_COMP_OPCODE_WHEN_TRUE_BINARY) {
            if (top < 0 || stack[top].kind != 'B')
                fail("a When test without its answer", opcode);
            if (!stack[top--].b)
                continue;
            frame->pOperandStack[0].m_Boolean = TRUE;
            frame->pOperandStack[0].m_State = 0;
            return;
        }
        if (opcode >= X_COMP_OPCODE_WHEN_ALL_FALSE_LONG && opcode <= X_COMP_OPCODE_WHEN_ALL_FALSE_BINARY) {
            frame->pOperandStack[0].m_Boolean = FALSE;
            frame->pOperandStack[0].m_State = 0;
            return;
        }

        /* ---- a dispatch set of blanks or zero: the value is the field's
        ** null value, handed back at once; a held field has no SQL-null
        ** state and no "not available" ---- */
        if (opcode == X_COMP_OPCODE_PULL_DISPATCH_SET_FROM_NULL) {
            const int s = RT_DispatchRow(frame->pX_Fld, operand);
            pullSpecial(frame, s, "NULL", opcode);
            X_VAR_SetFldDataUsingDispatchOperation(frame->pX_Ids, frame->pX_Pro, frame->pX_Fun, frame->pX_Fld,
                                                   (X_SHORT)s);
            continue;
        }
        if (opcode == X_COMP_OPCODE_PULL_DISPATCH_SET_FROM_SQLNULL ||
            opcode == X_COMP_OPCODE_PULL_DISPATCH_SET_FROM_NAVAIL)
            fail("a property held in a field takes no SQL null and no *NAVAIL", opcode);
        /* the refresh before a When test pushes a text reached through a
        ** dispatch operation: its value is fetched into the held field */
        if (opcode == X_COMP_OPCODE_REFRESH_FIELD) {
            if (operand < 0 || operand >= RT_scFields || !RT_IsDispatchField(&frame->pX_Fld[operand]))
                fail("a refresh of a field that is not reached through a dispatch operation", opcode);
            X_VAR_GetFldDataUsingDispatchOperation(frame->pX_Ids, frame->pX_Pro, frame->pX_Fun, frame->pX_Fld,
                                                   (X_SHORT)operand);
            continue;
        }
        /* the refresh after a special pull into a field reached through a
        ** dispatch operation: its value is handed back */
        if (opcode == X_COMP_OPCODE_REFRESH_COMPONENT) {
            if (operand < 0 || operand >= RT_scFields || !RT_IsDispatchField(&frame->pX_Fld[operand]))
                fail("a refresh of a field that is not reached through a dispatch operation", opcode);
            X_VAR_SetFldDataUsingDispatchOperation(frame->pX_Ids, frame->pX_Pro, frame->pX_Fun, frame->pX_Fld,
                                                   (X_SHORT)operand);
            continue;
        }

        /* ---- special pulls: only the field on the stack ---- */
        if ((special = specialPull(opcode)) != NULL) {
            if (top < 0 || stack[top].kind != 'V')
                fail("a pull without its field", opcode);
            pullSpecial(frame, stack[top].b, special, opcode);
            RT_SetIndexValue(frame->pX_Fld, stack[top].b);
            --top;
            continue;
        }
        if (top < 0)
            fail("nothing on the stack", opcode);

        /* ---- coercions ---- */
        if (opcode >= X_COMP_OPCODE_COERCE_LONG_TO_LONGLONG && opcode <= X_COMP_OPCODE_COERCE_INT64_TO_FLOAT64) {
            const int from = (opcode - X_COMP_OPCODE_COERCE_LONG_TO_LONGLONG) / 10,
                      place = (opcode - X_COMP_OPCODE_COERCE_LONG_TO_LONGLONG) % 10;
            if (place >= 8)
                fail("a coercion to a variant or boolean has no meaning here", opcode);
            coerce(&stack[top], place < from ? place : place + 1);
            continue;
        }
        if (opcode >= X_COMP_OPCODE_COERCE_FLOAT64_TO_LONG && opcode <= X_COMP_OPCODE_COERCE_FLOAT64_TO_INT64) {
            static const int kTo[] = {T_LONG, T_LONGLONG, T_DECIMAL, T_INT32, T_INT64};
            coerce(&stack[top], kTo[opcode - X_COMP_OPCODE_COERCE_FLOAT64_TO_LONG]);
            continue;
        }

        if (convertDateTime(&stack[top], opcode, 0))
            continue;

        /* ---- arithmetic and rounding ---- */
        if (opcode >= X_COMP_OPCODE_LONG_PLUS && opcode <= X_COMP_OPCODE_FLOAT64_MULTIPLY) {
            RT_VALUE *a = &stack[top - 1], *b = &stack[top];
            int type, operation;
            if (opcode >= X_COMP_OPCODE_DECIMAL_MULTIPLY) {
                const int place = opcode - X_COMP_OPCODE_DECIMAL_MULTIPLY; /* 952: DECIMAL MULTIPLY, then INT32 .. */
                type = place == 0 ? T_DECIMAL : T_INT32 + (place - 1) / 4;
                operation = place == 0 ? 3 : (place - 1) % 4;
            } else {
                type = (opcode - X_COMP_OPCODE_LONG_PLUS) / 4;
                operation = (opcode - X_COMP_OPCODE_LONG_PLUS) % 4; /* PLUS MINUS DIVIDE MULTIPLY */
            }
            if (top < 1)
                fail("arithmetic without two values", opcode);
            if (a->null || b->null) { /* SQL null in, SQL null out: nothing is computed, its value 0 */
                a->null = 1;
                a->f = 0;
                RT_DecZero(&a->dec);
                --top;
                continue;
            }
            if (isDouble(type)) {
                const double x = a->kind == 'F' ? a->f : RT_DecToDouble(&a->dec),
                             y = b->kind == 'F' ? b->f : RT_DecToDouble(&b->dec);
                if (operation == 2 && y == 0) {
                    printf("FATAL a division by zero\n");
                    X_Fatal_Error(frame->pX_Ids, frame->pX_Pro, frame->pX_Fun, "Evaluation", 11);
                    a->f = 0;
                } else {
                    a->f = operation == 0 ? x + y : operation == 1 ? x - y : operation == 2 ? x / y : x * y;
                }
                a->kind = 'F';
            } else {
                RT_DEC r;
                const RT_DEC x = asDecimal(a), y = asDecimal(b);
                if (operation == 0 || operation == 1) {
                    RT_DecAdd(&x, &y, operation == 1, &r);
                } else if (operation == 3) {
                    RT_DecMultiply(&x, &y, &r);
                } else if (RT_DecDivide(&x, &y, isWhole(type) ? 0 : operand & 0xFF, &r) != 0) {
                    printf("FATAL a division by zero\n");
                    X_Fatal_Error(frame->pX_Ids, frame->pX_Pro, frame->pX_Fun, "Evaluation", 11);
                    RT_DecZero(&r);
                }
                if (isWhole(type))
                    RT_DecTruncate(&r, 0);
                else
                    fit(frame, &r, operand);
                a->kind = 'D';
                a->dec = r;
            }
            --top;
            continue;
        }
        if (opcode >= X_COMP_OPCODE_ROUND_HALFUP_DOUBLE && opcode <= X_COMP_OPCODE_ROUND_HALFUP_FLOAT64) {
            RT_VALUE *a = &stack[top];
            a->dec = asDecimal(a);
            a->kind = 'D';
            RT_DecRoundHalfUp(&a->dec, operand & 0xFF);
            continue;
        }

        /* ---- comparisons: the operator is the place in EQ LT LE GT GE NE ---- */
        if ((opcode >= X_COMP_OPCODE_COMPARE_LONG_EQ_LONG && opcode <= X_COMP_OPCODE_COMPARE_FLOAT64_NE_FLOAT64) ||
            (opcode >= X_COMP_OPCODE_COMPARE_DATE_EQ_DATE && opcode <= X_COMP_OPCODE_COMPARE_BOOLEAN_NE_BOOLEAN)) {
            RT_VALUE *a = &stack[top - 1], *b = &stack[top];
            int c, cmp, r, nul;
            if (top < 1)
                fail("a comparison without two values", opcode);
            c = compareValues(a, b);
            cmp = opcode == X_COMP_OPCODE_COMPARE_BOOLEAN_NE_BOOLEAN   ? 5
                  : opcode == X_COMP_OPCODE_COMPARE_BOOLEAN_EQ_BOOLEAN ? 0
                  : opcode >= X_COMP_OPCODE_COMPARE_DATE_EQ_DATE ? (opcode - X_COMP_OPCODE_COMPARE_DATE_EQ_DATE) % 6
                                                                 : (opcode - X_COMP_OPCODE_COMPARE_LONG_EQ_LONG) % 6;
            r = cmp == 0 ? c == 0 : cmp == 1 ? c < 0 : cmp == 2 ? c <= 0 : cmp == 3 ? c > 0 : cmp == 4 ? c >= 0 : c != 0;
            /* a test of an SQL-null value is null itself: it holds for no test */
            nul = a->null || b->null;
            memset(a, 0, sizeof *a);
            a->kind = 'B';
            a->b = r && !nul;
            a->null = nul;
            --top;
            continue;
        }
        if ((opcode >= X_COMP_OPCODE_IS_LONG_NULL && opcode <= X_COMP_OPCODE_IS_FLOAT64_NULL) ||
            (opcode >= X_COMP_OPCODE_IS_DATE_NULL && opcode <= X_COMP_OPCODE_IS_STRING_NULL)) {
            /* the test of an SQL-null value is null itself, as the direct
               code's null logic makes it: it holds for no test */
            RT_VALUE *a = &stack[top];
            const int r = isNullValue(a, opcode), nul = a->null;
            memset(a, 0, sizeof *a);
            a->kind = 'B';
            a->b = r && !nul;
            a->null = nul;
            continue;
        }

        /* ---- logic ---- */
        switch (opcode) {
        case X_COMP_OPCODE_LOGICAL_NOT: stack[top].b = !stack[top].b && !stack[top].null; continue;
        case X_COMP_OPCODE_LOGICAL_BEGIN_ORIF:
        case X_COMP_OPCODE_LOGICAL_BEGIN_ANDIF: continue; /* both sides are evaluated: a push has no side effect */
        case X_COMP_OPCODE_LOGICAL_OR:
        case X_COMP_OPCODE_LOGICAL_END_ORIF:
            either(&stack[top - 1], &stack[top]);
            --top;
            continue;
        case X_COMP_OPCODE_LOGICAL_AND:
        case X_COMP_OPCODE_LOGICAL_END_ANDIF:
            both(&stack[top - 1], &stack[top]);
            --top;
            continue;
        case X_COMP_OPCODE_IMP_INTRINSIC_BOOLEAN_IS_TRUE: continue;
        default: break;
        }

        /* ---- pulls: the field vector entry is pushed after the value ---- */
        if (opcode >= X_COMP_OPCODE_PULL_PACKED_VECTOR_FROM_LONG && opcode <= X_COMP_OPCODE_PULL_SHORT_CHAR_VECTOR_FROM_NAVAIL) {
            if (top < 1 || stack[top].kind != 'V')
                fail("a pull without its field", opcode);
            pullValue(frame, stack[top].b, &stack[top - 1], operand, opcode);
            RT_SetIndexValue(frame->pX_Fld, stack[top].b);
            top -= 2;
            continue;
        }
        if (opcode >= X_COMP_OPCODE_PULL_IDENTICAL_VECTOR_FROM_STACK_VECTOR &&
            opcode <= X_COMP_OPCODE_PULL_IDENTICAL_VECTOR2_FROM_STACK_VECTOR_D) {
            /* a field moved whole into one of the same layout; a varying
               text is copied, not its storage shared */
            const int target = stack[top].b, source = stack[top - 1].b;
            if (top < 1 || stack[top].kind != 'V' || stack[top - 1].kind != 'V')
                fail("an identical pull without its two fields", opcode);
            if (opcode == X_COMP_OPCODE_PULL_IDENTICAL_VECTOR2_FROM_STACK_VECTOR_D)
                fail("an identical pull of a binary field has no meaning here", opcode);
            if (opcode == X_COMP_OPCODE_PULL_IDENTICAL_VECTOR2_FROM_STACK_VECTOR_C) {
                X_FLD_CHAR from, to;
                memcpy(&from, RT_Data(frame->pX_Fld, source), sizeof from);
                memcpy(&to, RT_Data(frame->pX_Fld, target), sizeof to);
                X_VAR_VarChar_Assign(frame->pX_Ids, frame->pX_Pro, frame->pX_Fun, &from, &to);
                memcpy(RT_Data(frame->pX_Fld, target), &to, sizeof to);
                top -= 2;
                continue;
            }
            memmove(RT_Data(frame->pX_Fld, target), RT_Data(frame->pX_Fld, source), frame->pX_Fld[target].sByteLen);
            RT_SetIndexValue(frame->pX_Fld, target);
            top -= 2;
            continue;
        }

        fail("an opcode the test run time gives no meaning", opcode);
    }
    if (top >= 0 && stack[top].kind == 'B') {
        frame->pOperandStack[0].m_Boolean = stack[top].b;
        frame->pOperandStack[0].m_State = 0;
        /* a condition's answer, or a Boolean CASE subject (a property's,
        ** which only a table reaches): kept for the When tests too */
        keepSubject(frame, &stack[top]);
    } else if (top >= 0 && (stack[top].kind == 'D' || stack[top].kind == 'F' || stack[top].kind == 'S')) {
        keepSubject(frame, &stack[top]);
    }
}
