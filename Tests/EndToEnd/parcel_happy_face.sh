#!/usr/bin/env bash
# Parcel on a virtual X display, its art and the happy face a click shows: a part of mopson_and_parcel.sh,
# as a script of its own so that it runs beside Mopson's.
exec bash "$(dirname "$0")/mopson_and_parcel.sh" "$1" parcel
