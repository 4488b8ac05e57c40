#!/usr/bin/env bash
# Bytewing's fire breath: a part of bragg_bytewing_bean.sh, as a script of its own so that it runs beside the others.
exec bash "$(dirname "$0")/bragg_bytewing_bean.sh" "$1" bytewing
