/*
** report_prototypes.h: the prototypes of a function's report and cursor
** routines, the number of temporary storage areas, and the resource
** script entry of one resource.
*/
#ifndef GENERATOR_CORE_REPORT_PROTOTYPES_H
#define GENERATOR_CORE_REPORT_PROTOTYPES_H

#include <cstdint>
#include <string>

#include "generator/core/model/component_model.h"
#include "generator/core/output/gen_state.h"

/* Point 36: the prototypes of the printed reports and their print lines. */
void P3109_WriteReportPrototypes();
/* Point 49: the cursor tracking prototype and variables. */
void P3109_WriteCursorPrototypes();
/* Point 40: V_TEMP_STORE_AREAS. */
void P3109_WriteTempStoreCount();
/* One resource into the resource script: data resources inline, others
** written as files of the partition's source directory and listed; the
** script's resource counter is raised for every resource with data. A
** resource whose texts cannot make its file's name or its statement (see
** below), or whose file would be a file of the generated set or another
** resource's, is refused and written nowhere. */
void P3109_WriteResourceReference(GEN_RESOURCE& resource, GEN_STREAM stream, int32_t& lCounter);
/* Whether the kind text and the extension of a resource make, with the
** object's name and a number, the name of one file in the directory: none
** holds a path separator, a character that cannot name a file
** ('\' '/' ':' '*' '?' '"' '<' '>' '|'), a control character or one
** beyond ASCII, and the name is no longer than a file name can be (255
** characters) nor the path than a path (259). Otherwise the text is
** refused (PRC1254) naming the component and the value. */
bool P3109_fResourceFileNameUsable(const std::string& kindText, const std::string& extension,
                                   const std::string& directory, const std::string& file);
/* Whether no resource before this one in the component's list was given
** the file's name in this pass (compared as the file system compares
** names, without case); otherwise PRC1425 names the file and the other
** resource. The writers set each resource's reference name to its file. */
bool P3109_fResourceFileFree(const GEN_RESOURCE& resource, const std::string& file);
/* The name of the component whose resources are written, for findings. */
std::string P3109_ResourceOwnerName();

#endif
