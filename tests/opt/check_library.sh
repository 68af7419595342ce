#!/bin/sh
# The optimiser exports FSQP alone and finds the model library beside itself, wherever the folder is.
lib="$1"
if [ "${2:-}" = sanitized ]; then
    echo "skipped: a sanitized build links the sanitizers' run time into every library"
    exit 77
fi
status=0
exports=$(nm -D --defined-only "$lib" | awk '$2 == "T" { print $3 }' | sort | tr '\n' ' ')
for sym in $exports; do
    case "$sym" in
        FSQP|_init|_fini) ;;
        *) echo "unexpected export: $sym"; status=1 ;;
    esac
done
case " $exports " in
    *" FSQP "*) ;;
    *) echo "FSQP is not exported"; status=1 ;;
esac
runpath=$(readelf -d "$lib" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p;s/.*(RPATH).*\[\(.*\)\]/\1/p')
if [ "$runpath" != '$ORIGIN' ]; then
    echo "search path is '$runpath', not \$ORIGIN"
    status=1
fi
readelf -d "$lib" | grep -q 'NEEDED.*\[libVKTCalc.so\]' || { echo "does not use libVKTCalc.so"; status=1; }
echo "exports: $exports"
echo "search path: $runpath"
exit $status
