/*
** field_values.h: statements that move a field's value into or out of a C
** variable of another type, the special values a field can be given, the
** loading of an operand's current value, and the move of one field to
** another.
**
** Every writer writes to the current output stream at the current indent.
** A value writer reaches a field directly through its storage when the
** type allows it, else through the runtime's vector services ("X_Vec_") or,
** for a component's field, its component services ("X_Comp_").
*/
#ifndef GENERATOR_CORE_FIELD_VALUES_H
#define GENERATOR_CORE_FIELD_VALUES_H

#include <cstdint>
#include <string_view>

#include "generator/core/model/field_info.h"

/* ---- value conversions ---- */
void P3109_WriteGetShortFromPacked(const GEN_FIELD_INFO& field, std::string_view variable);
void P3109_WriteGetLongFromPacked(const GEN_FIELD_INFO& field, std::string_view variable);
void P3109_WriteStoreLongInPacked(const GEN_FIELD_INFO& field, std::string_view value);
/* A loop's bound, index or step, read from or stored into its field. The
** variable is an X_LONG in C and a long in C#: the index passes the 32-bit
** bounds by one step before the loop's test ends it. */
void P3109_WriteGetLoopCount(const GEN_FIELD_INFO& field, std::string_view variable);
void P3109_WriteStoreLoopCount(const GEN_FIELD_INFO& field, std::string_view value);
void P3109_WriteStoreShortInPacked(const GEN_FIELD_INFO& field, std::string_view value);
void P3109_WriteGetDouble(const GEN_FIELD_INFO& field, std::string_view variable);
void P3109_WriteSetFromDouble(const GEN_FIELD_INFO& field, std::string_view value);
/* The scale the run time takes the next stored double at (the value's
** decimals; 16 for a floating-point value): it stays until it is set
** again, so every store of a double sets its own just before. */
void P3109_WriteDoubleScale(int32_t lScale);
/* P3109_WriteSetFromDouble with its scale set just before. */
void P3109_WriteSetFromDoubleAtScale(const GEN_FIELD_INFO& field, std::string_view value, int32_t lScale);
void P3109_WriteSetFromVchar(const GEN_FIELD_INFO& field, std::string_view value);
/* A string into the field; cKind: the kind letter of the string the run
** time is given. */
void P3109_WriteSetFromString(const GEN_FIELD_INFO& field, char cKind, std::string_view value);
void P3109_WriteGetAsVchar(const GEN_FIELD_INFO& field, std::string_view buffer);

/* ---- special values ---- */
/* *BLANK, *BLANKS, *ZERO, *ZEROS and *ZEROES. */
void P3109_WriteSetToBlankOrZero(const GEN_FIELD_INFO& field);
void P3109_WriteSetToHival(const GEN_FIELD_INFO& field);
void P3109_WriteSetToLoval(const GEN_FIELD_INFO& field);
void P3109_WriteSetToAllSame(const GEN_FIELD_INFO& field, char cFill);
void P3109_WriteSetToAlphaLiteral(const GEN_FIELD_INFO& field, std::string_view literal, uint16_t usLength);
/* Loads the operand's current value into its vector entry: a special value
** named as operand, a multilingual variable, a system variable or a
** condition result, as the operand's refresh class and the refresh classes
** asked for allow. */
enum GEN_REFRESH_CLASSES { GEN_REFRESH_STATIC = 1, GEN_REFRESH_DYNAMIC = 2 };
void P3109_WriteSetToSpecialValue(const GEN_FIELD_INFO& operand, int refreshClasses);
/* Sets the field to the text of the multilingual variable NAME ("*MTXT"
** and its name) in the run's language; the variable is entered in the
** function's table of multilingual variables. */
void P3109_WriteSetToMultilingualText(const GEN_FIELD_INFO& field, std::string_view name);

/* ---- moves ---- */
void P3109_WriteFieldMove(const GEN_FIELD_INFO& source, const GEN_FIELD_INFO& target);

#endif
