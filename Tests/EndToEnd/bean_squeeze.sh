#!/usr/bin/env bash
# Bean's squeeze: a part of bragg_bytewing_bean.sh, as a script of its own so that it runs beside the others.
exec bash "$(dirname "$0")/bragg_bytewing_bean.sh" "$1" bean
