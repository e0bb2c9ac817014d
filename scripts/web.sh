#!/usr/bin/env bash
# Builds Glassful for the browser and serves it.
#
#   bash scripts/web.sh               build, then serve build/web/dist on http://127.0.0.1:8080
#   bash scripts/web.sh --https       serve over HTTPS on every address of this machine (port
#                                     8443), so a phone on the same network can play with its
#                                     motion sensor and camera (they need a secure page)
#   bash scripts/web.sh --build-only  build only (CI and the browser tests)
#   --port N                          serve on port N instead
#
# It installs what is missing first: the desktop build's packages (scripts/setup.sh) and the
# browser's libraries (scripts/web-deps.sh, built once into a cache outside the checkout).
# build/web/dist is plain static files: any web server can host it as it is.
set -euo pipefail
cd "$(dirname "$0")/.."

https=0
build_only=0
port=""
while [ $# -gt 0 ]; do
  case "$1" in
    --https) https=1 ;;
    --build-only) build_only=1 ;;
    --port) port="${2:?--port needs a number}"; shift ;;
    *) echo "usage: $0 [--https] [--build-only] [--port N]" >&2; exit 2 ;;
  esac
  shift
done

bash scripts/setup.sh
prefix="$(bash scripts/web-deps.sh --print-prefix)"
export GLASSFUL_WEB_PREFIX="$prefix"
export NODE_PATH=/usr/share/nodejs  # Debian's emcc runs its optimiser under node, which needs acorn

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake --preset web -DGLASSFUL_WEB_PREFIX="$prefix" "${launcher[@]}" >/dev/null
cmake --build --preset web --parallel "${GLASSFUL_JOBS:-6}"
echo "The page is in build/web/dist ($(cat build/web/dist/build.txt))"
[ "$build_only" -eq 1 ] && exit 0

dist="build/web/dist"
if [ "$https" -eq 0 ]; then
  port="${port:-8080}"
  echo "Open http://127.0.0.1:$port/ in a browser (Ctrl+C stops the server)."
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$dist"
fi

# A self-signed certificate for this machine's addresses, made once and kept under build/.
port="${port:-8443}"
cert_dir="build/web-cert"
addresses="$(hostname -I 2>/dev/null || true)"
if [ ! -f "$cert_dir/cert.pem" ] || [ "$(cat "$cert_dir/addresses" 2>/dev/null)" != "$addresses" ]; then
  command -v openssl >/dev/null || { echo "openssl is missing: apt-get install openssl" >&2; exit 1; }
  mkdir -p "$cert_dir"
  names="DNS:localhost,IP:127.0.0.1"
  for address in $addresses; do names="$names,IP:$address"; done
  openssl req -x509 -newkey rsa:2048 -nodes -days 825 -subj "/CN=Glassful on $(hostname)" \
    -addext "subjectAltName=$names" -keyout "$cert_dir/key.pem" -out "$cert_dir/cert.pem" 2>/dev/null
  echo "$addresses" > "$cert_dir/addresses"
fi
echo "Serving over HTTPS (Ctrl+C stops the server). Open one of these:"
echo "  https://127.0.0.1:$port/"
for address in $addresses; do
  case "$address" in *:*) ;; *) echo "  https://$address:$port/   (a phone on the same network)" ;; esac  # IPv4: the server's
done
echo "The certificate is this machine's own: the browser warns once; accept it to go on (see README)."
exec python3 - "$port" "$dist" "$cert_dir" <<'EOF'
import functools, http.server, ssl, sys
port, folder, certs = int(sys.argv[1]), sys.argv[2], sys.argv[3]
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
server = http.server.ThreadingHTTPServer(("0.0.0.0", port), handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(f"{certs}/cert.pem", f"{certs}/key.pem")
server.socket = context.wrap_socket(server.socket, server_side=True)
server.serve_forever()
EOF
