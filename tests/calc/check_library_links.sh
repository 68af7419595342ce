#!/bin/sh
# The model library may need the C and C++ run time and nothing else, and exports only its
# documented entry points.
lib="$1"
if [ "${2:-}" = sanitized ]; then
    echo "skipped: a sanitized build links the sanitizers' run time into every library"
    exit 77
fi
status=0
needed=$(readelf -d "$lib" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
for so in $needed; do
    case "$so" in
        libc.so.*|libm.so.*|libstdc++.so.*|libgcc_s.so.*) ;;
        *) echo "unexpected dependency: $so"; status=1 ;;
    esac
done
exports=$(nm -D --defined-only "$lib" | awk '$2 == "T" { print $3 }' | sort | tr '\n' ' ')
for sym in $exports; do
    case "$sym" in
        GenCalc|Calc|MixCalc|BMixCalc|VeskOptiCalc|SumOfDuodnlTotalAA|_init|_fini) ;;
        *) echo "unexpected export: $sym"; status=1 ;;
    esac
done
echo "needs: $needed"
echo "exports: $exports"
exit $status
