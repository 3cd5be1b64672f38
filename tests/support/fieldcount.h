#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

// The number of fields of an aggregate: the most initialisers its brace initialisation takes.
// Each initialiser converts to any field type, so no brace elision spreads one over the fields
// of a struct member. An array member would be spread (nothing converts to an array), so the
// count holds for aggregates without array members only.
namespace fieldcount_detail {

struct AnyField {
    template <typename T> operator T() const;
};

template <typename T, typename Indices, typename = void>
struct BraceInitialisable : std::false_type {
};

template <typename T, std::size_t... I>
struct BraceInitialisable<T, std::index_sequence<I...>,
                          std::void_t<decltype(T{(void(I), AnyField{})...})>> : std::true_type {
};

template <typename T, std::size_t N,
          bool = BraceInitialisable<T, std::make_index_sequence<N + 1>>::value>
struct FieldCount : FieldCount<T, N + 1> {
};

template <typename T, std::size_t N>
struct FieldCount<T, N, false> : std::integral_constant<std::size_t, N> {
};

}  // namespace fieldcount_detail

template <typename T> constexpr std::size_t fieldCount()
{
    static_assert(std::is_aggregate_v<T>, "fields are counted by aggregate initialisation");
    return fieldcount_detail::FieldCount<T, 0>::value;
}
