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

/* The values of the primitive value holders: a number of 30 digits, 9 of
** them decimals (the widest packed number held without extended storage),
** and a text of 256 characters (the longest alphanumeric field). */
constexpr int32_t kNumberValueLength = 30, kNumberValueDecimals = 9;
constexpr int32_t kTextValueLength = 256;

/* The type of a property of a member that a field of its own holds in the
** commands that are not dispatched: the type of the value the member's
** class gives it. A property the class defines (DEFINE_PTY) is the field
** behind its *AUTO accessor or the class of its routine's map; the value of
** a member whose class is a field is that field; the value of a primitive
** value holder is its number or text. Whatever the field's type (a number
** of any kind, a text, a date, a time, a timestamp, a Boolean, ...), the
** held field takes it, and every command reads and stores it with that
** type. A property whose class gives it no value (the primitive classes'
** own properties, a property over a component class) has no type
** (*type ' '). */
void MemberPropertyType(FFC_CONTEXT* ctx, const DQOO_OPERAND_RESOLUTION& r, const std::string& property, char* type,
                        int32_t* length, int32_t* decimals)
{
    *type = ' ';
    *length = *decimals = 0;
    std::string value = r.acValueOf;
    if (value.empty())
        value = r.acField[0] != '\0' ? std::string(r.acField) : property == "VALUE" ? std::string(r.acClass) : "";
    if (value == "PRIM_NMBR") {
        *type = 'P';
        *length = kNumberValueLength;
        *decimals = kNumberValueDecimals;
        return;
    }
    if (value == "PRIM_ALPH") {
        *type = 'A';
        *length = kTextValueLength;
        return;
    }
    if (value.empty() || value.size() > 10)
        return;
    FFC_FIELD_DEFINITION def;
    std::memset(&def, ' ', sizeof def);
    std::memcpy(def.acName, value.data(), value.size());
    char local = 'N';
    if (Get_Function_Field_Allow_Component(ctx, &local, &def, nullptr, nullptr) != '0')
        return;
    *type = def.cType;
    *length = def.lLength;
    *decimals = def.lDecimals;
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
