// A reference-counted value, for notification payloads such as a boost type or a dictionary.
#pragma once

#include <utility>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

namespace zen {

class BoxedValue : public RefCounted {
public:
    explicit BoxedValue(Value value) : value_(std::move(value)) {}

    const Value& value() const { return value_; }

    // The value an observer received, or the null value when the object is missing or not a box.
    static const Value& valueOf(const RefCounted* object)
    {
        const auto* box = dynamic_cast<const BoxedValue*>(object);
        return box ? box->value_ : Value::null();
    }

private:
    Value value_;
};

} // namespace zen
