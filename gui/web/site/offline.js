// SPDX-License-Identifier: MIT
// The site keeps working offline once it has been loaded: service-worker.js keeps its files.
if ('serviceWorker' in navigator) navigator.serviceWorker.register('service-worker.js');
