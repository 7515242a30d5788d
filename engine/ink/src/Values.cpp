// Values: printing, coercion and the native operators, with the reference runtime's
// 32-bit int and float semantics.
#include <cmath>
#include <limits>
#include <optional>

#include "Format.h"
#include "StoryImpl.h"

namespace engine::ink {

using namespace detail;

namespace {

// Names a type for the error texts of CastTo(), CallBinaryListOperation(), CallNative() and
// JsArithmetic(). Types without a case of their own, such as Glue or Tag, are reported as "Void"
// too.
const char* TypeName(ObjType t) {
    switch (t) {
        case ObjType::Bool:
            return "Bool";
        case ObjType::Int:
            return "Int";
        case ObjType::Float:
            return "Float";
        case ObjType::List:
            return "List";
        case ObjType::String:
            return "String";
        case ObjType::DivertTarget:
            return "DivertTarget";
        case ObjType::VarPointer:
            return "VariablePointer";
        default:
            return "Void";
    }
}

// The reference's type order for coercion: bool < int < float < list < string < ...
int Rank(ObjType t) {
    // CallNative() raises both operands to the higher of their two ranks, so the order of these
    // numbers decides which side is converted. The default of -2 lies below every listed type, so
    // an unlisted type can't win.
    switch (t) {
        case ObjType::Bool:
            return -1;
        case ObjType::Int:
            return 0;
        case ObjType::Float:
            return 1;
        case ObjType::List:
            return 2;
        case ObjType::String:
            return 3;
        case ObjType::DivertTarget:
            return 4;
        case ObjType::VarPointer:
            return 5;
        default:
            return -2;
    }
}

// 16 MiB, the longest result a string Add may give. Without a limit, a story that doubles a string
// in a loop would soon use up memory: starting from one byte, 24 doublings reach exactly this size
// and the 25th fails.
constexpr size_t kMaxStringSize = 16u << 20;

// Keeps the low 32 bits, so a result computed in 64 bits wraps around like 32-bit arithmetic:
// 2147483647 + 1 comes in as 2147483648 and leaves as -2147483648. Going through unsigned types
// avoids signed overflow, which is undefined in C++.
int32_t Wrap(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// C#'s (int) of a float: truncation; out of range gives int.MinValue as on x86.
int32_t FloatToInt(float f) {
    // The upper test uses 2147483648 because INT32_MAX has no exact float; -2147483648 has one and
    // passes. NaN needs its own test, as it would fail both comparisons and reach a cast that is
    // undefined for it.
    if (std::isnan(f) || f >= 2147483648.0f || f < -2147483648.0f) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(f);
}

// The comparisons, the logic operators and Pow, which act alike on every number type;
// nothing for the other operators.
template <class T>
std::optional<Obj> CompareOrLogic(Native op, T x, T y) {
    // CallNative() asks here before its own arithmetic, while JsArithmetic() asks last because its
    // Not and Pow give other result types. An empty optional means "not one of these operators",
    // not an error. NaN differs from zero, so And and Or take it as true.
    switch (op) {
        case Native::Equal:
            return Obj::Bool(x == y);
        case Native::Greater:
            return Obj::Bool(x > y);
        case Native::Less:
            return Obj::Bool(x < y);
        case Native::GreaterThanOrEquals:
            return Obj::Bool(x >= y);
        case Native::LessThanOrEquals:
            return Obj::Bool(x <= y);
        case Native::NotEquals:
            return Obj::Bool(x != y);
        case Native::Not:
            return Obj::Bool(x == T{0});
        case Native::And:
            return Obj::Bool(x != T{0} && y != T{0});
        case Native::Or:
            return Obj::Bool(x != T{0} || y != T{0});
        // The result is a Float even for two ints: 2 to the power 3 gives 8.0. The power is
        // computed in double and rounded to float once, at the end.
        case Native::Pow:
            return Obj::Float(
                static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y))));
        default:
            return std::nullopt;
    }
}

}  // namespace

// Adds the text of a value to the end of `out` without clearing it. CastTo() uses the same text
// when it turns a value into a string, so a change here also changes what string joins and string
// comparisons see.
void StoryImpl::AppendText(std::string& out, const Obj& o) const {
    switch (o.Type()) {
        case ObjType::Int:
            AppendInt(out, o.IntValue());
            break;
        case ObjType::Float:
            // InkJs numbers are printed from the full double. The other mode narrows to float
            // first, so that digits beyond single precision don't show.
            if (options_.numbers == NumberSemantics::InkJs) {
                AppendJsNumber(out, o.FloatValue());
            } else {
                AppendFloat(out, static_cast<float>(o.FloatValue()));
            }
            break;
        case ObjType::Bool:
            out += o.BoolValue() ? "true" : "false";
            break;
        case ObjType::String:
            out += o.StrView();
            break;
        case ObjType::List:
            lists_.AppendText(out, *o.ListValue());
            break;
        case ObjType::DivertTarget:
            out += "DivertTargetValue(" + o.DivertValue()->path + ")";
            break;
        case ObjType::VarPointer:
            out += "VariablePointerValue(" + std::string(c_.Name(o.PointerName())) + ")";
            break;
        case ObjType::Tag:
            out += "# ";
            out += o.StrView();
            break;
        case ObjType::Glue:
            out += "Glue";
            break;
        case ObjType::Void:
            out += "Void";
            break;
        // A type without a case above adds nothing and is not an error.
        default:
            break;
    }
}

// Converts a value to `type`, or calls Fail() and returns an empty Obj. A caller must therefore
// check fault_ before it uses the result, as CallNative() does. Nothing here turns a string into a
// number, so such a request ends in bad().
Obj StoryImpl::CastTo(const Obj& o, ObjType type) {
    if (o.Type() == type) {
        return o;
    }
    auto bad = [&]() {
        std::string text;
        AppendText(text, o);
        Fail("Can't cast " + text + " from " + TypeName(o.Type()) + " to " + TypeName(type));
        return Obj();
    };
    switch (o.Type()) {
        // Bool shares the Int path because IntValue() is read for both. A request for String
        // leaves the switch and is served by the general text conversion at the end.
        case ObjType::Bool:
        case ObjType::Int:
            if (type == ObjType::Int) {
                return Obj::Int(o.IntValue());
            }
            if (type == ObjType::Bool) {
                return Obj::Bool(o.IntValue() != 0);
            }
            if (type == ObjType::Float) {
                // InkJs converts to double, which holds every 32-bit int exactly. The other mode
                // rounds to float: 16777217 becomes 16777216.
                return options_.numbers == NumberSemantics::InkJs
                           ? Obj::Float(static_cast<double>(o.IntValue()))
                           : Obj::Float(static_cast<float>(o.IntValue()));
            }
            break;
        case ObjType::Float:
            if (type == ObjType::Int) {
                // Truncates toward zero, so 2.7 gives 2 and -2.7 gives -2. NaN and values out of
                // range give INT32_MIN.
                return Obj::Int(FloatToInt(static_cast<float>(o.FloatValue())));
            }
            if (type == ObjType::Bool) {
                return Obj::Bool(o.FloatValue() != 0.0);
            }
            break;
        case ObjType::List: {
            const ListRep& l = *o.ListValue();
            // A list converts through its greatest item alone: one whose items have the values 1
            // and 3 becomes 3. A negative index means the list is empty, which gives 0 or an empty
            // string instead of an error.
            int max = ListOps::MaxIndex(l);
            if (type == ObjType::Int) {
                return Obj::Int(max < 0 ? 0 : l.items[max].value);
            }
            if (type == ObjType::Float) {
                return Obj::Float(max < 0 ? 0.0 : static_cast<double>(l.items[max].value));
            }
            if (type == ObjType::String) {
                return Obj::String(max < 0 ? std::string() : lists_.FullName(l.items[max]));
            }
            break;
        }
        default:
            break;
    }
    // Any value not handled above can still become a string through its printed form. This is how
    // 5 + "a" becomes "5a" and true + "x" becomes "truex".
    if (type == ObjType::String && o.IsValue()) {
        std::string text;
        AppendText(text, o);
        return Obj::String(text);
    }
    return bad();
}

// Handles two operands of which at least one is a list. These skip the usual coercion, because the
// meaning depends on which side is the list. The order matters: first list plus or minus int, then
// And/Or with one non-list, then two lists; what remains is an error, for example an int on the
// left of a list in an Add.
Obj StoryImpl::CallBinaryListOperation(Native op, const Obj& a, const Obj& b) {
    if ((op == Native::Add || op == Native::Subtract) && a.Is(ObjType::List) &&
        b.Is(ObjType::Int)) {
        // Subtracting is shifting by the negated amount. The negation is done in 64 bits because
        // -INT32_MIN doesn't fit in 32; Wrap() brings it back to INT32_MIN.
        int32_t delta =
            op == Native::Add ? b.IntValue() : Wrap(-static_cast<int64_t>(b.IntValue()));
        return Obj::List(lists_.Shift(*a.ListValue(), delta));
    }
    // With a non-list on one side there is no list operation to use, so both sides are reduced to
    // truth values. Two lists go on to CallNative(), which tests whether they are empty.
    if ((op == Native::And || op == Native::Or) && (!a.Is(ObjType::List) || !b.Is(ObjType::List))) {
        bool x = IsTruthy(a);
        bool y = IsTruthy(b);
        return Obj::Bool(op == Native::And ? (x && y) : (x || y));
    }
    if (a.Is(ObjType::List) && b.Is(ObjType::List)) {
        // CallNative() takes a writable array, so it gets copies. The count of -2 makes it skip
        // its list check; with a plain 2 it would send the two lists straight back here without
        // end.
        Obj params[2] = {a, b};
        return CallNative(op, params, -2);
    }
    Fail("Can not call use " + std::string(NativeName(op)) + " operation on " + TypeName(a.Type()) +
         " and " + TypeName(b.Type()));
    return {};
}

// Runs an operator on one or two operands: checks them, brings them to a common type, then picks
// the operation by that type. The entries of `params` are overwritten with the converted values.
// After Fail() the returned Obj is empty and must not be taken as a result.
Obj StoryImpl::CallNative(Native op, Obj* params, int count) {
    // count -2: two lists, already checked by CallBinaryListOperation.
    bool listsChecked = count == -2;
    if (listsChecked) {
        count = 2;
    } else {
        bool hasList = false;
        for (int i = 0; i < count; ++i) {
            // Tested before the general check below so that a function without a return value gets
            // the more helpful message.
            if (params[i].Is(ObjType::Void)) {
                Fail("Attempting to perform " + std::string(NativeName(op)) +
                     " on a void value. Did you forget to \"return\" a value from a function you "
                     "called here?");
                return {};
            }
            if (!params[i].IsValue()) {
                Fail("Attempting to perform " + std::string(NativeName(op)) +
                     " on something that is not a value");
                return {};
            }
            hasList = hasList || params[i].Is(ObjType::List);
        }
        // Unary list operators such as Count don't leave here: with a single operand, the list
        // itself sets the common type below and reaches the List case.
        if (count == 2 && hasList) {
            return CallBinaryListOperation(op, params[0], params[1]);
        }
        // Starting at Int means two bools are computed as ints, so true + true gives 2, and Bool
        // is never the common type. With 1 and 2.5 the type rises to Float and the 1 is converted.
        ObjType type = ObjType::Int;
        for (int i = 0; i < count; ++i) {
            if (Rank(params[i].Type()) > Rank(type)) {
                type = params[i].Type();
            }
        }
        for (int i = 0; i < count; ++i) {
            params[i] = CastTo(params[i], type);
            // Stops at the first failed conversion; otherwise the switch below would work on an
            // empty Obj.
            if (fault_) {
                return {};
            }
        }
    }
    const Obj& a = params[0];
    // With one operand `b` refers to the same value as `a`. The cases below can then read both
    // without looking past the end of a one-element array.
    const Obj& b = params[count == 2 ? 1 : 0];
    auto unsupported = [&]() {
        Fail("Cannot perform operation " + std::string(NativeName(op)) + " on " +
             TypeName(a.Type()));
        return Obj();
    };
    // Only numbers differ between the two modes. Strings, lists and divert targets take the common
    // path below, and a bool can't arrive here because it was raised to Int at least.
    if (options_.numbers == NumberSemantics::InkJs &&
        (a.Is(ObjType::Int) || a.Is(ObjType::Float))) {
        return JsArithmetic(op, a, b, a.Is(ObjType::Float));
    }
    switch (a.Type()) {
        case ObjType::Int: {
            int32_t x = a.IntValue();
            int32_t y = b.IntValue();
            if (std::optional<Obj> shared = CompareOrLogic(op, x, y)) {
                return *shared;
            }
            switch (op) {
                case Native::Add:
                    // Widening one operand to 64 bits keeps the sum exact until Wrap() cuts it.
                    // The same holds for the product: the largest, INT32_MIN times itself, is 2 to
                    // the power 62 and fits.
                    return Obj::Int(Wrap(static_cast<int64_t>(x) + y));
                case Native::Subtract:
                    return Obj::Int(Wrap(static_cast<int64_t>(x) - y));
                case Native::Multiply:
                    return Obj::Int(Wrap(static_cast<int64_t>(x) * y));
                case Native::Divide:
                case Native::Mod:
                    if (y == 0) {
                        Fail("Attempted to divide by zero");
                        return {};
                    }
                    // INT32_MIN / -1 overflows, and both `/` and `%` are undefined for it in C++.
                    // Dividing by -1 is therefore a wrapped negation, which leaves INT32_MIN as it
                    // is, and the remainder is 0.
                    if (y == -1) {
                        return Obj::Int(op == Native::Divide ? Wrap(-static_cast<int64_t>(x)) : 0);
                    }
                    // C++ division rounds toward zero and the remainder takes the sign of the left
                    // side: -7 / 2 is -3 and -7 % 2 is -1.
                    return Obj::Int(op == Native::Divide ? x / y : x % y);
                case Native::Negate:
                    return Obj::Int(Wrap(-static_cast<int64_t>(x)));
                case Native::Max:
                    return Obj::Int(x > y ? x : y);
                case Native::Min:
                    return Obj::Int(x < y ? x : y);
                case Native::Floor:
                case Native::Ceiling:
                case Native::Int:
                    return Obj::Int(x);
                case Native::Float:
                    return Obj::Float(static_cast<float>(x));
                default:
                    return unsupported();
            }
        }
        case ObjType::Float: {
            // Narrowed before the arithmetic, so that each operation rounds to single precision.
            // Unlike the int case, dividing by zero is no error here and gives infinity or NaN.
            auto x = static_cast<float>(a.FloatValue());
            auto y = static_cast<float>(b.FloatValue());
            if (std::optional<Obj> shared = CompareOrLogic(op, x, y)) {
                return *shared;
            }
            switch (op) {
                case Native::Add:
                    return Obj::Float(x + y);
                case Native::Subtract:
                    return Obj::Float(x - y);
                case Native::Multiply:
                    return Obj::Float(x * y);
                case Native::Divide:
                    return Obj::Float(x / y);
                case Native::Mod:
                    return Obj::Float(std::fmod(x, y));
                case Native::Negate:
                    return Obj::Float(-x);
                case Native::Max:
                    // NaN is tested by hand because std::max and std::min return their first
                    // argument when a comparison is false, so the result would depend on the order
                    // of the operands.
                    return Obj::Float(std::isnan(x) || std::isnan(y) ? NAN : std::max(x, y));
                case Native::Min:
                    return Obj::Float(std::isnan(x) || std::isnan(y) ? NAN : std::min(x, y));
                case Native::Floor:
                    return Obj::Float(std::floor(x));
                case Native::Ceiling:
                    return Obj::Float(std::ceil(x));
                case Native::Int:
                    return Obj::Int(FloatToInt(x));
                case Native::Float:
                    return Obj::Float(x);
                default:
                    return unsupported();
            }
        }
        // A non-string operand has already been converted to its text, so 5 == "5" compares "5"
        // with "5" and is true. Ordering operators such as Less are not supported for strings.
        case ObjType::String: {
            std::string_view x = a.StrView();
            std::string_view y = b.StrView();
            switch (op) {
                case Native::Add: {
                    // Checked before any memory is reserved. A result of exactly kMaxStringSize
                    // bytes is still allowed.
                    if (x.size() + y.size() > kMaxStringSize) {
                        Fail("A string of more than " + std::to_string(kMaxStringSize) +
                             " bytes is too long");
                        return {};
                    }
                    std::string joined;
                    joined.reserve(x.size() + y.size());
                    joined += x;
                    joined += y;
                    return Obj::String(joined);
                }
                case Native::Equal:
                    return Obj::Bool(x == y);
                case Native::NotEquals:
                    return Obj::Bool(x != y);
                case Native::Has:
                    return Obj::Bool(x.find(y) != std::string_view::npos);
                case Native::Hasnt:
                    return Obj::Bool(x.find(y) == std::string_view::npos);
                default:
                    return unsupported();
            }
        }
        // Reached with two lists through CallBinaryListOperation(), or directly with one operand,
        // in which case `y` is the same list as `x`.
        case ObjType::List: {
            const ListRep& x = *a.ListValue();
            const ListRep& y = *b.ListValue();
            switch (op) {
                case Native::Add:
                    return Obj::List(lists_.Union(x, y));
                case Native::Subtract:
                    return Obj::List(lists_.Without(x, y));
                case Native::Has:
                    return Obj::Bool(lists_.Contains(x, y));
                case Native::Hasnt:
                    return Obj::Bool(!lists_.Contains(x, y));
                case Native::Intersect:
                    return Obj::List(lists_.Intersect(x, y));
                case Native::Equal:
                    return Obj::Bool(lists_.Equals(x, y));
                case Native::Greater:
                    return Obj::Bool(lists_.GreaterThan(x, y));
                case Native::Less:
                    return Obj::Bool(lists_.LessThan(x, y));
                case Native::GreaterThanOrEquals:
                    return Obj::Bool(lists_.GreaterThanOrEquals(x, y));
                case Native::LessThanOrEquals:
                    return Obj::Bool(lists_.LessThanOrEquals(x, y));
                case Native::NotEquals:
                    return Obj::Bool(!lists_.Equals(x, y));
                case Native::And:
                    // And and Or ask whether the lists hold items, not what the items are worth: a
                    // list whose one item has the value 0 counts as true.
                    return Obj::Bool(!x.items.empty() && !y.items.empty());
                case Native::Or:
                    return Obj::Bool(!x.items.empty() || !y.items.empty());
                case Native::Not:
                    // Gives the int 1 or 0, where Not on a number in CompareOrLogic() gives a
                    // Bool. Printed, it reads "1" and not "true".
                    return Obj::Int(x.items.empty() ? 1 : 0);
                case Native::Invert:
                    return Obj::List(lists_.Inverse(x));
                case Native::All:
                    return Obj::List(lists_.All(x));
                case Native::ListMin:
                    return Obj::List(lists_.MinAsList(x));
                case Native::ListMax:
                    return Obj::List(lists_.MaxAsList(x));
                case Native::Count:
                    return Obj::Int(static_cast<int32_t>(x.items.size()));
                case Native::ValueOfList: {
                    int max = ListOps::MaxIndex(x);
                    return Obj::Int(max < 0 ? 0 : x.items[max].value);
                }
                default:
                    return unsupported();
            }
        }
        case ObjType::DivertTarget:
            // Both sides are divert targets here, since CastTo() has no conversion to that type
            // and has already failed for anything else. The stored path texts are compared, not
            // the places they resolve to.
            if (op == Native::Equal || op == Native::NotEquals) {
                bool same = a.DivertValue()->path == b.DivertValue()->path;
                return Obj::Bool(op == Native::Equal ? same : !same);
            }
            return unsupported();
        default:
            return unsupported();
    }
}

// Number operators in InkJs mode, computed in double. CallNative() has already given both operands
// the same type, which `isFloat` tells. The type of most results follows from their value: 1.5 +
// 1.5 gives the int 3, and an int sum too large for 32 bits becomes a float instead of wrapping.
Obj StoryImpl::JsArithmetic(Native op, const Obj& a, const Obj& b, bool isFloat) {
    auto num = [](const Obj& o) {
        return o.Is(ObjType::Float) ? o.FloatValue() : static_cast<double>(o.IntValue());
    };
    double x = num(a);
    double y = num(b);
    // JavaScript's Value.Create: a whole number becomes an int, anything else a float.
    auto create = [](double r) {
        // The range test comes before the cast, which is undefined for a value that doesn't fit.
        // NaN and infinity fail it and stay floats; 2147483648 does too, being one above
        // INT32_MAX.
        if (r >= INT32_MIN && r <= INT32_MAX && r == std::trunc(r)) {
            return Obj::Int(static_cast<int32_t>(r));
        }
        return Obj::Float(r);
    };
    // Unary operators on a float keep the float type, even for booleans (0 or 1).
    auto unary = [&](double r) { return isFloat ? Obj::Float(r) : create(r); };
    switch (op) {
        case Native::Add:
            return create(x + y);
        case Native::Subtract:
            return create(x - y);
        case Native::Multiply:
            return create(x * y);
        case Native::Divide:
        case Native::Mod:
            // Only ints fail on a zero divisor. For floats the infinity or NaN from the division
            // passes through create() as a float.
            if (!isFloat && y == 0) {
                Fail("Attempted to divide by zero");
                return {};
            }
            if (op == Native::Mod) {
                return create(std::fmod(x, y));
            }
            // Int division rounds down, not toward zero: -7 / 2 is floor(-3.5) = -4, where the
            // other mode gives -3.
            return create(isFloat ? x / y : std::floor(x / y));
        // Negating the float 2.0 keeps a float, while 1.0 + 1.0 becomes the int 2 through
        // create(). Negating the int INT32_MIN gives 2147483648, which create() turns into a
        // float.
        case Native::Negate:
            return unary(-x);
        case Native::Not:
            // Has to be handled before the default case, because CompareOrLogic() would return a
            // Bool for a float as well.
            return isFloat ? Obj::Float(x == 0 ? 1.0 : 0.0) : Obj::Bool(x == 0);
        case Native::Max:
            return create(std::isnan(x) || std::isnan(y) ? NAN : std::max(x, y));
        case Native::Min:
            return create(std::isnan(x) || std::isnan(y) ? NAN : std::min(x, y));
        case Native::Pow:
            // Goes through create(), so 2 to the power 3 is the int 8; the shared version would
            // return a float.
            return create(std::pow(x, y));
        case Native::Floor:
            return unary(std::floor(x));
        case Native::Ceiling:
            return unary(std::ceil(x));
        case Native::Int:
            // Rounds down where the other mode truncates: -2.5 gives -3 here and -2 there. A
            // result outside the 32-bit range stays a float.
            return create(std::floor(x));
        case Native::Float:
            return Obj::Float(x);
        default:
            if (std::optional<Obj> shared = CompareOrLogic(op, x, y)) {
                return *shared;
            }
            Fail("Cannot perform operation " + std::string(NativeName(op)) + " on " +
                 TypeName(a.Type()));
            return {};
    }
}

// Copies a value into the type the game sees. The way back is not exact for every type: a variable
// pointer leaves as a string with the variable's name, which FromPublic() would read as a plain
// string, and a type without a case leaves as the int 0.
VariableValue StoryImpl::ToPublic(const Obj& o) const {
    switch (o.Type()) {
        case ObjType::Bool:
            return o.BoolValue();
        case ObjType::Int:
            return static_cast<int>(o.IntValue());
        case ObjType::Float:
            // The public type holds a float, so the extra digits of an InkJs double are lost here.
            return static_cast<float>(o.FloatValue());
        case ObjType::String:
            return std::string(o.StrView());
        case ObjType::DivertTarget:
            return DivertTarget{o.DivertValue()->path};
        case ObjType::List: {
            ListValue out;
            const ListRep& l = *o.ListValue();
            for (const ListEntry& e : lists_.Ordered(l)) {
                out.items.push_back(
                    {c_.listDefs[e.origin].name, std::string(lists_.ItemName(e)), e.value});
            }
            // Origins are written separately from the items, and FromPublic() reads them back into
            // originNames even when there are no items.
            for (int16_t d : lists_.Origins(l)) {
                out.origins.push_back(c_.listDefs[d].name);
            }
            return out;
        }
        case ObjType::VarPointer:
            return std::string(c_.Name(o.PointerName()));
        default:
            return 0;
    }
}

// Turns a value from the game into an Obj and checks that the lists, items and divert targets it
// names exist in the story. Problems come back as an error Status and not through Fail(), so a bad
// argument doesn't fault the running story.
Result<Obj> StoryImpl::FromPublic(const VariableValue& v) const {
    struct Visitor {
        const StoryImpl& self;
        Result<Obj> operator()(bool b) const { return Obj::Bool(b); }
        Result<Obj> operator()(int i) const { return Obj::Int(i); }
        Result<Obj> operator()(float f) const { return Obj::Float(f); }
        Result<Obj> operator()(const std::string& s) const { return Obj::String(s); }
        Result<Obj> operator()(const DivertTarget& d) const {
            DivertRep* rep = self.c_.NewDivertTarget(d.path);
            Obj obj = Obj::Divert(rep);
            if (rep->failed || rep->pointer.IsNull()) {
                return Status::Error("Divert target '" + d.path + "' does not exist in the story");
            }
            return obj;
        }
        Result<Obj> operator()(const ListValue& l) const {
            auto* rep = new ListRep();
            // Made before the first early return, so that `obj` already holds `rep` when a lookup
            // fails. The loops below go on filling the same list through `rep`.
            Obj obj = Obj::List(rep);
            for (const ListItem& item : l.items) {
                int32_t def = self.c_.FindListDef(item.origin);
                bool found = false;
                if (def >= 0) {
                    const auto& items = self.c_.listDefs[def].items;
                    for (size_t i = 0; i < items.size(); ++i) {
                        if (items[i].first == item.name) {
                            // An entry stores the index of the list, the index of the item in it
                            // and the value from the definition. The value the caller gave is not
                            // read: an item passed with 9 but defined as 2 is stored as 2.
                            ListEntry e{static_cast<int16_t>(def), static_cast<int16_t>(i),
                                        items[i].second};
                            // An item named twice in the input is stored once, since a list holds
                            // each item at most once.
                            if (!ListOps::Has(*rep, e)) {
                                rep->items.push_back(e);
                            }
                            found = true;
                        }
                    }
                }
                // One unknown list or item rejects the whole value; no partly filled list is
                // returned.
                if (!found) {
                    return Status::Error("List item '" + item.origin + "." + item.name +
                                         "' does not exist in the story");
                }
            }
            for (const std::string& origin : l.origins) {
                int32_t def = self.c_.FindListDef(origin);
                if (def < 0) {
                    return Status::Error("List '" + origin + "' does not exist in the story");
                }
                rep->originNames.push_back(static_cast<int16_t>(def));
            }
            return obj;
        }
    };
    return std::visit(Visitor{*this}, v);
}

// Needs no story, so it can't look up number options: floats use AppendFloat() in either mode.
// Bools and divert targets read the same as in StoryImpl::AppendText().
std::string ToString(const VariableValue& value) {
    struct Visitor {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            std::string out;
            AppendFloat(out, f);
            return out;
        }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const DivertTarget& d) const {
            return "DivertTargetValue(" + d.path + ")";
        }
        std::string operator()(const ListValue& l) const {
            std::string out;
            for (size_t i = 0; i < l.items.size(); ++i) {
                // Joins the bare item names in the order they are stored, without their list
                // names. The separator goes before every item but the first, so an empty list
                // gives an empty string.
                out += (i ? ", " : "") + l.items[i].name;
            }
            return out;
        }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace engine::ink
