#!/usr/bin/env bash
# Database accounts of the stand-in: the host's user, a second user for confirmation logins,
# and the schema owner KELMO. Passwords come from the environment (erpdb.sh keeps them in the
# private data folder), never from the repository.
set -euo pipefail
q() { printf "%s" "${1//\'/\'\'}"; }
if [ "${1:-}" = grants ]; then
    exit 0
fi
cat <<SQL
CREATE ROLE IF NOT EXISTS kelmo_user;
GRANT ALL PRIVILEGES ON \`kelmo%\`.* TO kelmo_user;
SQL
for pair in "$BRELVEX_DB_USER:$BRELVEX_DB_PASSWORD" "$BRELVEX_DB_USER2:$BRELVEX_DB_PASSWORD2" "kelmo:$BRELVEX_DB_OWNER_PASSWORD"; do
    u="${pair%%:*}"; p="${pair#*:}"
    cat <<SQL
CREATE USER IF NOT EXISTS '$(q "$u")'@'localhost' IDENTIFIED BY '$(q "$p")';
ALTER USER '$(q "$u")'@'localhost' IDENTIFIED BY '$(q "$p")';
GRANT ALL PRIVILEGES ON \`kelmo%\`.* TO '$(q "$u")'@'localhost';
GRANT ALL PRIVILEGES ON \`doda\`.* TO '$(q "$u")'@'localhost';
GRANT kelmo_user TO '$(q "$u")'@'localhost';
SQL
done
