#!/usr/bin/env bash
# The stand-in ERP database: a private MariaDB server on a unix socket, no TCP.
#   erpdb.sh start   initialise (first time) and start; a running server is left alone
#   erpdb.sh stop    stop the server
#   erpdb.sh reset   start, then drop and reload every schema with its demo data
#   erpdb.sh ensure  start, and reset when the schema or demo files changed or the demo data
#                    was loaded on another day (the demo's orders sit around today)
#   erpdb.sh status  exit 0 when the server answers
#   erpdb.sh env     print the shell exports that tests, the host and the demo read
#   erpdb.sh sql     a mariadb client as the administrator (stdin or args)
#   erpdb.sh copies N  servers 1 .. N-1 beside this one, each started on a copy of its loaded data
#                    (the test run spreads the tests over them); `stop` stops them too
# BRELVEX_DB_SLOT=k (k >= 1) makes any command act on copy k: its files under slot-k/ of the
# stand-in's folder, its socket that of server 0 with -k before .sock, the same accounts.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(cd "$here/.." && pwd)"
base0="${BRELVEX_DB_DIR:-$top/.erpdb}"
secrets="$base0/secrets.env"
# unix socket paths are limited to 107 bytes; keep it short whatever the checkout path
sock0="${BRELVEX_DB_SOCKET:-/tmp/brelvex-$(printf '%s' "$base0" | cksum | cut -d' ' -f1).sock}"
slot="${BRELVEX_DB_SLOT:-0}"
[[ "$slot" =~ ^[0-9]+$ ]] || { echo "BRELVEX_DB_SLOT must be a number" >&2; exit 2; }
slot_base() { if [ "$1" -eq 0 ]; then echo "$base0"; else echo "$base0/slot-$1"; fi; }
slot_sock() { if [ "$1" -eq 0 ]; then echo "$sock0"; else echo "${sock0%.sock}-$1.sock"; fi; }
base="$(slot_base "$slot")"
sock="$(slot_sock "$slot")"
data="$base/data"
# the copies hold the same small data; a smaller pool leaves memory to the tests beside them
pool=256M; [ "$slot" -eq 0 ] || pool=128M
odbc_driver="$(dpkg -L odbc-mariadb 2>/dev/null | grep -m1 'libmaodbc\.so$' || echo /usr/lib/x86_64-linux-gnu/odbc/libmaodbc.so)"

sql_mode="ORACLE,EMPTY_STRING_IS_NULL,NO_BACKSLASH_ESCAPES,STRICT_ALL_TABLES,NO_ZERO_DATE,NO_ZERO_IN_DATE,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION"

write_config() {
    cat > "$base/my.cnf" <<CNF
[mysqld]
datadir=$data
socket=$sock
pid-file=$base/mysqld.pid
log-error=$base/mysqld.err
skip-networking
lower_case_table_names=1
sql_mode=$sql_mode
sysdate-is-now
character-set-server=utf8mb4
collation-server=utf8mb4_bin
default-time-zone=SYSTEM
lc_time_names=pt_BR
innodb_buffer_pool_size=$pool
# temporary tables of the big listings (long texts go to disk whatever their size) live in the
# server's own folder, out of reach of whatever cleans the shared temp folder; in memory up to a
# size a plant's server allows
tmpdir=$base/tmp
tmp_table_size=256M
max_heap_table_size=256M
innodb_flush_log_at_trx_commit=2
innodb_lock_wait_timeout=10
max_connections=300
user=$(id -un)
CNF
}

admin() { mariadb --no-defaults --socket="$sock" -uroot "$@"; }

answers() { [ -S "$sock" ] && admin -e 'select 1' >/dev/null 2>&1; }

# A server answering on our socket must serve our data folder: one left over from a removed
# checkout at the same path would otherwise be taken for ours.
running() {
    answers || return 1
    [ -d "$data/mysql" ] && [ "$(admin -N -e 'select @@datadir' 2>/dev/null)" = "$data/" ] && return 0
    admin -e 'shutdown' >/dev/null 2>&1 || true
    for _ in $(seq 1 100); do answers || break; sleep 0.1; done
    return 1
}

make_secrets() {
    [ -f "$secrets" ] && return
    umask 077
    {
        echo "BRELVEX_DB_USER=compras"
        echo "BRELVEX_DB_PASSWORD=$(openssl rand -hex 12)"
        echo "BRELVEX_DB_USER2=gerente"
        echo "BRELVEX_DB_PASSWORD2=$(openssl rand -hex 12)"
        echo "BRELVEX_DB_OWNER_PASSWORD=$(openssl rand -hex 12)"
    } > "$secrets"
}

start() {
    mkdir -p "$base" "$base/tmp"
    make_secrets
    write_config
    if running; then return; fi
    if [ ! -d "$data/mysql" ]; then
        rm -rf "$data"
        mariadb-install-db --defaults-file="$base/my.cnf" --auth-root-authentication-method=socket \
            --skip-test-db >"$base/install.log" 2>&1 || { cat "$base/install.log" >&2; exit 1; }
    fi
    rm -f "$sock"
    mariadbd --defaults-file="$base/my.cnf" >/dev/null 2>&1 &
    for _ in $(seq 1 150); do running && return; sleep 0.2; done
    echo "the stand-in database did not start; see $base/mysqld.err" >&2
    tail -20 "$base/mysqld.err" >&2 || true
    exit 1
}

stop() {
    if running; then admin -e 'shutdown' || true; fi
    for _ in $(seq 1 100); do [ -f "$base/mysqld.pid" ] || break; sleep 0.1; done
}

load_dir() {
    local f
    for f in "$1"/*.sql; do
        [ -e "$f" ] || continue
        admin --database=kelmo < "$f" || { echo "failed loading $f" >&2; exit 1; }
    done
}

reset() {
    start
    # shellcheck disable=SC1090
    . "$secrets"
    local drops
    drops=$(admin -N -e "select concat('drop database ', schema_name, ';') from information_schema.schemata where schema_name like 'kelmo%' or schema_name = 'doda'")
    admin -e "$drops create database kelmo;"
    BRELVEX_DB_USER="$BRELVEX_DB_USER" BRELVEX_DB_PASSWORD="$BRELVEX_DB_PASSWORD" \
    BRELVEX_DB_USER2="$BRELVEX_DB_USER2" BRELVEX_DB_PASSWORD2="$BRELVEX_DB_PASSWORD2" \
    BRELVEX_DB_OWNER_PASSWORD="$BRELVEX_DB_OWNER_PASSWORD" \
        "$here/accounts.sh" | admin
    load_dir "$here/schema"
    load_dir "$here/demo"
    "$here/accounts.sh" grants | admin
    stamp > "$base/loaded.stamp"
}

stamp() {
    date +%F
    cat "$here"/schema/*.sql "$here"/demo/*.sql "$here/accounts.sh" 2>/dev/null | cksum
}

ensure() {
    start
    [ -f "$base/loaded.stamp" ] && [ "$(stamp)" = "$(cat "$base/loaded.stamp")" ] && return
    reset
}

# Every other slot of this stand-in, by the folders they keep.
other_slots() {
    local d
    for d in "$base0"/slot-*/; do
        [ -d "$d" ] && [[ "$d" =~ /slot-([0-9]+)/$ ]] && echo "${BASH_REMATCH[1]}"
    done
    return 0
}

# Runs one command on several slots at once; fails when one of them failed.
on_slots() {
    local cmd="$1" k pids=() failed=0
    shift
    for k in "$@"; do BRELVEX_DB_SLOT="$k" "$here/erpdb.sh" "$cmd" & pids+=($!); done
    for k in "${pids[@]}"; do wait "$k" || failed=1; done
    return $failed
}

# Servers 1 .. n-1 on copies of server 0's data folder, taken while server 0 is stopped so that
# the files are whole: far quicker than loading every server.
copies() {
    local n="${1:-}" k
    [[ "$n" =~ ^[0-9]+$ ]] && [ "$n" -ge 1 ] || { echo "usage: erpdb.sh copies N (N servers in all)" >&2; exit 2; }
    [ "$slot" -eq 0 ] || { echo "copies are made of server 0" >&2; exit 2; }
    ensure
    local wanted=()
    for ((k = 1; k < n; k++)); do wanted+=("$k"); done
    # shellcheck disable=SC2046
    on_slots stop $(other_slots)
    stop
    for k in $(other_slots); do [ "$k" -lt "$n" ] || rm -rf "$(slot_base "$k")"; done
    for k in "${wanted[@]}"; do
        local b; b="$(slot_base "$k")"
        rm -rf "$b/data"
        mkdir -p "$b"
        cp -a "$data" "$b/data"
        cp "$base/loaded.stamp" "$b/loaded.stamp"
    done
    start
    on_slots start "${wanted[@]}"
}

print_env() {
    start >/dev/null
    # shellcheck disable=SC1090
    . "$secrets"
    local cs="DRIVER={$odbc_driver};SOCKET=$sock;DATABASE=kelmo;CHARSET=utf8mb4;OPTION=2"
    echo "export BRELVEX_DB_SOCKET='$sock'"
    echo "export BRELVEX_ODBC_BASE='$cs'"
    echo "export BRELVEX_DB_USER='$BRELVEX_DB_USER' BRELVEX_DB_PASSWORD='$BRELVEX_DB_PASSWORD'"
    echo "export BRELVEX_DB_USER2='$BRELVEX_DB_USER2' BRELVEX_DB_PASSWORD2='$BRELVEX_DB_PASSWORD2'"
    echo "export BRELVEX_DB_OWNER_PASSWORD='$BRELVEX_DB_OWNER_PASSWORD'"
}

case "${1:-}" in
    start) start ;;
    stop)
        stop
        # shellcheck disable=SC2046
        [ "$slot" -ne 0 ] || on_slots stop $(other_slots) ;;
    reset) reset ;;
    ensure) ensure ;;
    status) running ;;
    env) print_env ;;
    sql) shift; start; admin "$@" ;;
    copies) copies "${2:-}" ;;
    *) echo "usage: erpdb.sh start|stop|reset|ensure|status|env|sql|copies N" >&2; exit 2 ;;
esac
