# Sourced by the load scripts: nginx serving a folder's files as they are, the reference beside the
# server. write_static_nginx_conf WORK PORT WORKERS CONNECTIONS writes WORK/nginx.conf serving
# WORK/www on 127.0.0.1:PORT with keep-alive and no access log; start it with
#   nginx -c "$work/nginx.conf" -p "$work" -g 'daemon off;'
write_static_nginx_conf() {
  local work=$1 port=$2 workers=$3 connections=$4
  cat >"$work/nginx.conf" <<CONF
worker_processes $workers;
pid $work/nginx.pid;
error_log $work/nginx-error.log;
events { worker_connections $connections; }
http {
  access_log off;
  keepalive_requests 1000000;
  keepalive_timeout 60s;
  client_body_temp_path $work/tmp-body;
  proxy_temp_path $work/tmp-proxy;
  fastcgi_temp_path $work/tmp-fastcgi;
  uwsgi_temp_path $work/tmp-uwsgi;
  scgi_temp_path $work/tmp-scgi;
  default_type text/plain;
  server {
    listen 127.0.0.1:$port;
    root $work/www;
  }
}
CONF
}
