/*
** list_vectors.h: the list vectors of the generated program and the
** static working variables the commands asked for (point 20), the reload
** counters of browse lists in web jobs (point 2101), the calls of user
** built-in functions at the function's end (point 132) and the release of
** the KEEP_LAST tracking areas (point 19).
*/
#ifndef GENERATOR_CORE_LIST_VECTORS_H
#define GENERATOR_CORE_LIST_VECTORS_H

#include <string>

struct GEN_BIF_DEFINITION;

void P3109_WriteListVectors();
void P3109_WriteReloadCounters();
void P3109_WriteUserBifCalls();
void P3109_WriteKeepLastFree();
/* The routine that calls the user DLL entry a built-in function of kind
** 'D' names by its aliases (the USE's two literals): "X_" + the DLL's name
** + the entry's name; "UNKNOWN_NAME" when the aliases name no entry of the
** file, or when the two names make no C identifier. With fReport (the USE
** that calls it) each of these is refused: no entry (PRC1191, naming the
** built-in function), a routine that is no identifier (PRC1254, naming
** the DLL and the entry) and a routine that another DLL and entry of the
** file make too (PRC1253, naming both). */
std::string P3109_UserDllRoutine(const GEN_BIF_DEFINITION& def, bool fReport);

#endif
