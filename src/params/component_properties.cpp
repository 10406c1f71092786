/* Component properties: an operand written component.property.
 *
 * The object layer resolves the name (DQOO_FCC_ResolveComponentOperand),
 * as it does for the component commands it parses, so that every command
 * reads one operand alike: a field of a record or document of the
 * component's description is the component's field of that name, whose
 * type, length and decimals are those of the field's definition (the
 * function's own fields first, then the repository's); FIELD.Value is the
 * field itself; a property of the component or of a member component is
 * one the run time holds. */
#include <cstring>
#include <string>

#include "dqov/runcontrol/definitions.h"
#include "dqov/runcontrol/fatal.h"
#include "params/check_build.h"
#include "params/operand_internal.h"
#include "platform/dqoo/dqoo.h"

namespace dqov::operand {

namespace {

/* The value of the numeric value holder: 30 digits, 9 of them decimals (the
** widest packed number held without extended storage). */
constexpr int32_t kNumberValueLength = 30, kNumberValueDecimals = 9;

/* The type of a property of a member that a field of its own holds in the
** commands that are not dispatched: the field a member whose class is a
** field holds, or the value of the numeric value holder. The field is
** reached only through the run time's field services, which a packed or
** signed number always is; a text would be copied into the field's storage
** directly, which the run time holds for it only once it is read: such a
** property, and any other, has no type known here (*type ' '). */
void MemberPropertyType(FFC_CONTEXT* ctx, const DQOO_OPERAND_RESOLUTION& r, const std::string& property, char* type,
                        int32_t* length, int32_t* decimals)
{
    *type = ' ';
    *length = *decimals = 0;
    const std::string held = r.acField, cls = r.acClass;
    if (!held.empty() && held.size() <= 10) {
        FFC_FIELD_DEFINITION def;
        std::memset(&def, ' ', sizeof def);
        std::memcpy(def.acName, held.data(), held.size());
        char local = 'N';
        if (Get_Function_Field_Allow_Component(ctx, &local, &def, nullptr, nullptr) != '0' ||
            (def.cType != 'P' && def.cType != 'S'))
            return;
        *type = def.cType;
        *length = def.lLength;
        *decimals = def.lDecimals;
        return;
    }
    if (property != "VALUE")
        return;
    if (cls == "PRIM_NMBR") {
        *type = 'P';
        *length = kNumberValueLength;
        *decimals = kNumberValueDecimals;
    }
}

}  // namespace

PropertyKind LookUpComponentProperty(FFC_CONTEXT* ctx, const std::string& component, const std::string& property,
                                     std::string* field, char* type, int32_t* length, int32_t* decimals)
{
    if (!ctx || component.empty() || property.empty())
        return PropertyKind::Unknown;
    FCC_BUILD_HANDLE* build = P3100_pGetBuildHandle();
    if (!build)
        return PropertyKind::Unknown;
    DQOO_OPERAND_RESOLUTION r;
    const long rc = DQOO_FCC_ResolveComponentOperand(build, component.c_str(), property.c_str(), &r);
    if (rc == DQOO_ERR_NO_BUILD)
        return PropertyKind::Unknown;
    if (rc != DQOO_OK)
        DQOO_FCC_FatalError("DQOO_FCC_ResolveComponentOperand", rc);
    if (field)
        field->assign(r.acField);
    switch (r.lKind) {
    case DQOO_OPERAND_PROPERTY: MemberPropertyType(ctx, r, property, type, length, decimals); return PropertyKind::MemberProperty;
    case DQOO_OPERAND_FIELD_VALUE: return PropertyKind::FieldValue;
    case DQOO_OPERAND_RECORD_FIELD: break;
    default: return PropertyKind::Unknown;
    }
    const std::string name = r.acField;
    if (name.empty() || name.size() > 10)
        return PropertyKind::Unknown;
    FFC_FIELD_DEFINITION def;
    std::memset(&def, ' ', sizeof def);
    std::memcpy(def.acName, name.data(), name.size());
    char local = 'N';
    if (Get_Function_Field_Allow_Component(ctx, &local, &def, nullptr, nullptr) != '0')
        return PropertyKind::Unknown;
    *type = def.cType;
    *length = def.lLength;
    *decimals = def.lDecimals;
    return PropertyKind::RecordField;
}

}  // namespace dqov::operand
