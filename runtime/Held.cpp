/*
 * Builds the box's class entry once, on first call, without fields.
 */
#include "runtime/Held.h"

#include "runtime/Class.h"

namespace runtime {

const Class& Held::staticClass() {
    static const Class& c = ClassDef<Held>("runtime.Held").done();
    return c;
}

}  // namespace runtime
